/*
 * Writes what DeviceInfo reports about the device, system, processor and memory to the log when
 * the component starts. It keeps no state and draws nothing, so the log is the one place to see
 * the result.
 */
#include "sdk_samples/Test.h"

#include "engine/log/Log.h"
#include "platform/device/DeviceInfo.h"

void Test::OnStarted() {
    Log::Info("deviceName: {}", DeviceInfo::DeviceName());
    Log::Info("deviceModel: {}", DeviceInfo::DeviceModel());
    Log::Info("deviceType: {}", DeviceInfo::DeviceType());
    Log::Info("deviceUniqueIdentifier: {}", DeviceInfo::DeviceUniqueIdentifier());
    Log::Info("operatingSystem: {}", DeviceInfo::OperatingSystemFamily());
    Log::Info("operatingSystemFamily: {}", DeviceInfo::OperatingSystemFamily());
    Log::Info("processorType: {}", DeviceInfo::ProcessorType());
    Log::Info("processorCount: {}", DeviceInfo::ProcessorCount());
    Log::Info("systemMemorySize: {}", DeviceInfo::SystemMemorySize());
}

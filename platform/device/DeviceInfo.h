// Facts about the device and the app that a phone's platform would report: a stable unique id,
// name, model, kind, operating-system family, processor, memory, app version and package name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class DeviceInfo {
public:
    // A stable id for this install: made once at random and kept in the key-value store under
    // "Device_Unique_Identifier". Empty when the store cannot hold it.
    static std::string DeviceUniqueIdentifier();
    // The machine's host name; empty when it cannot be read.
    static std::string DeviceName();
    // The hardware model (the board's product name, else the processor architecture).
    static std::string DeviceModel();
    // "Desktop" on this build; a phone says "Handheld".
    static std::string DeviceType();
    // The operating-system family: "Linux", "MacOSX", "Windows" or "Other".
    static std::string OperatingSystemFamily();
    // The processor's description as the system gives it; empty when unknown.
    static std::string ProcessorType();
    // 0 when unknown.
    static int32_t ProcessorCount();
    // System memory in megabytes; 0 when unknown.
    static int32_t SystemMemorySize();
    // The app's version text (`Application::Version`).
    static std::string AppVersion();
    // The app's package identifier, as a store listing would name it.
    static std::string PackageName();
    static void SetPackageName(std::string packageName);

    // Tests pin every fact at once; std::nullopt goes back to asking the machine.
    struct Facts {
        std::string deviceId, deviceName, deviceModel, deviceType, operatingSystemFamily,
            processorType;
        int32_t processorCount = 0;
        int32_t systemMemorySize = 0;
    };
    static void SetOverrideForTests(std::optional<Facts> facts);

    static constexpr const char* kDeviceIdKey = "Device_Unique_Identifier";
};

// The login record's two wire forms and its construction from the device's facts.
#include "sdk/LoginInfo.h"

#include "engine/content/Content.h"
#include "engine/time/DateTime.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/MessagePackFields.h"
#include "sdk/Utils.h"

std::string TrimText(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n\v\f");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(begin, end - begin + 1);
}

msgpack::object_handle msgpack_fields::Unpack(const std::string& bytes) {
    if (bytes.empty()) throw std::runtime_error("no bytes to read");
    try {
        return msgpack::unpack(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("not MessagePack: ") + e.what());
    }
}

LoginInfo::LoginInfo()
    : loginDate(DateTime::UtcNow().Ticks()), utcOffset(Utils::GetUtcOffsetString()) {}

LoginInfo LoginInfo::ForApp(const std::string& appId, int32_t os) {
    LoginInfo info;
    info.appId = TrimText(appId);
    info.deviceId = DeviceInfo::DeviceUniqueIdentifier();
    info.deviceName = DeviceInfo::DeviceName();
    info.deviceType = DeviceInfo::DeviceType();
    info.deviceModel = DeviceInfo::DeviceModel();
    info.operatingSystemFamily = DeviceInfo::OperatingSystemFamily();
    info.processorType = DeviceInfo::ProcessorType();
    info.processorCount = DeviceInfo::ProcessorCount();
    info.systemMemorySize = DeviceInfo::SystemMemorySize();
    info.version = DeviceInfo::AppVersion();
    info.os = os;
    if (os != 3) info.pkName = Utils::GetPackageName();
    return info;
}

std::string LoginInfo::ToMessagePack() const {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(18);
    pk.pack(appId);
    pk.pack(deviceId);
    pk.pack(version);
    pk.pack(os);
    pk.pack(pkName);
    pk.pack(sdkVersion);
    pk.pack(deviceName);
    pk.pack(deviceModel);
    pk.pack(deviceType);
    pk.pack(operatingSystemFamily);
    pk.pack(processorType);
    pk.pack(processorCount);
    pk.pack(systemMemorySize);
    pk.pack(userClassify);
    pk.pack(loginDate);
    pk.pack(countryCode);
    pk.pack(installChannel);
    pk.pack(utcOffset);
    return std::string(buffer.data(), buffer.size());
}

std::optional<LoginInfo> LoginInfo::FromMessagePack(const std::string& bytes, std::string* error) {
    try {
        msgpack::object_handle handle = msgpack_fields::Unpack(bytes);
        const msgpack::object& o = handle.get();
        if (o.type == msgpack::type::NIL) throw std::runtime_error("the record is nil");
        if (o.type != msgpack::type::ARRAY) throw std::runtime_error("expected an array");
        LoginInfo info;
        const auto& a = o.via.array;
        auto item = [&](uint32_t i, auto& field) {
            if (i < a.size) msgpack_fields::Read(a.ptr[i], field);
        };
        item(0, info.appId);
        item(1, info.deviceId);
        item(2, info.version);
        item(3, info.os);
        item(4, info.pkName);
        item(5, info.sdkVersion);
        item(6, info.deviceName);
        item(7, info.deviceModel);
        item(8, info.deviceType);
        item(9, info.operatingSystemFamily);
        item(10, info.processorType);
        item(11, info.processorCount);
        item(12, info.systemMemorySize);
        item(13, info.userClassify);
        item(14, info.loginDate);
        item(15, info.countryCode);
        item(16, info.installChannel);
        item(17, info.utcOffset);
        return info;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

nlohmann::ordered_json LoginInfo::ToJson() const {
    nlohmann::ordered_json j;
    j["appId"] = appId;
    j["deviceId"] = deviceId;
    j["version"] = version;
    j["os"] = os;
    j["pkName"] = pkName;
    j["sdkVersion"] = sdkVersion;
    j["deviceName"] = deviceName;
    j["deviceModel"] = deviceModel;
    j["deviceType"] = deviceType;
    j["operatingSystemFamily"] = operatingSystemFamily;
    j["processorType"] = processorType;
    j["processorCount"] = processorCount;
    j["systemMemorySize"] = systemMemorySize;
    j["userClassify"] = userClassify;
    j["loginDate"] = loginDate;
    j["countryCode"] = countryCode;
    j["installChannel"] = installChannel;
    j["utcOffset"] = utcOffset;
    return j;
}

void LoginInfo::FromJson(const nlohmann::json& j) {
    ReadField(j, "appId", appId);
    ReadField(j, "deviceId", deviceId);
    ReadField(j, "version", version);
    ReadField(j, "os", os);
    ReadField(j, "pkName", pkName);
    ReadField(j, "sdkVersion", sdkVersion);
    ReadField(j, "deviceName", deviceName);
    ReadField(j, "deviceModel", deviceModel);
    ReadField(j, "deviceType", deviceType);
    ReadField(j, "operatingSystemFamily", operatingSystemFamily);
    ReadField(j, "processorType", processorType);
    ReadField(j, "processorCount", processorCount);
    ReadField(j, "systemMemorySize", systemMemorySize);
    ReadField(j, "userClassify", userClassify);
    ReadField(j, "loginDate", loginDate);
    ReadField(j, "countryCode", countryCode);
    ReadField(j, "installChannel", installChannel);
    ReadField(j, "utcOffset", utcOffset);
}

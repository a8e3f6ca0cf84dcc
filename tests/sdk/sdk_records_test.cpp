// Wire forms of the SDK's records, the settings asset, the service addresses and the log's
// scrubbing.
#include <msgpack.hpp>

#include "SdkTestSupport.h"
#include "engine/content/Content.h"
#include "engine/settings/RuntimeSettings.h"
#include "sdk/ConfigResponse.h"
#include "sdk/LoginInfo.h"
#include "sdk/LoginResponse.h"
#include "sdk/RequestInfo.h"
#include "sdk/SaveLoginService.h"
#include "sdk/TovraSettings.h"

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

LoginInfo FixedLogin() {
    LoginInfo info;
    info.appId = "app";
    info.deviceId = "dev";
    info.version = "1.0";
    info.pkName = "p";
    info.processorCount = 8;
    info.systemMemorySize = 4096;
    info.loginDate = 638000000000000000;
    info.countryCode = "VN";
    info.utcOffset = "7";
    return info;
}

using SdkRecordsTest = SdkTest;

TEST_F(SdkRecordsTest, LoginInfoIsAnArrayOfEighteenInRecordOrder) {
    // array of 18, "app", "dev", "1.0", 1, "p", "1.2.4.0", five empty texts, 8, 4096 (uint16),
    // "", the ticks (uint64), "VN", "", "7".
    EXPECT_EQ(Hex(FixedLogin().ToMessagePack()),
              "dc0012"
              "a3617070"
              "a3646576"
              "a3312e30"
              "01"
              "a170"
              "a7312e322e342e30"
              "a0a0a0a0a0"
              "08"
              "cd1000"
              "a0"
              "cf08daa19ea6b30000"
              "a2564e"
              "a0"
              "a137");
    std::string error;
    auto back = LoginInfo::FromMessagePack(FixedLogin().ToMessagePack(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), FixedLogin().ToJson());
}

TEST_F(SdkRecordsTest, LoginResponseReadsByPositionSkippingExtrasAndKeepingDefaults) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(3);
    pk.pack(std::string("tok"));
    pk.pack(int64_t{42});
    pk.pack(std::string("user"));
    std::string error;
    auto r = LoginResponse::FromMessagePack(std::string(buffer.data(), buffer.size()), &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->accessToken, "tok");
    EXPECT_EQ(r->utcTime, 42);
    EXPECT_EQ(r->userId, "user");
    EXPECT_EQ(r->logBatchSize, Constants::LogBatchSize);
    EXPECT_FALSE(r->isNew);

    LoginResponse full;
    full.accessToken = "a";
    full.isTest = true;
    full.createdAt = 7;
    std::string bytes = full.ToMessagePack();
    // Items past the known ten are skipped.
    msgpack::sbuffer longer;
    msgpack::packer<msgpack::sbuffer> pl(&longer);
    pl.pack_array(11);
    auto handle = msgpack::unpack(bytes.data(), bytes.size());
    for (uint32_t i = 0; i < 10; ++i) pl.pack(handle.get().via.array.ptr[i]);
    pl.pack(std::string("future member"));
    auto read = LoginResponse::FromMessagePack(std::string(longer.data(), longer.size()), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->isTest);
    EXPECT_EQ(read->createdAt, 7);

    for (const std::string& bad : {std::string(), std::string("\xc1"),
                                   std::string("\xa3"
                                               "abc"),
                                   std::string("\x91\x05")}) {
        EXPECT_FALSE(LoginResponse::FromMessagePack(bad, &error)) << Hex(bad);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SdkRecordsTest, ConfigAnswerKeepsDefaultsForMissingMembers) {
    ConfigResponse only = ConfigResponse::Parse(R"({"environment": 1})");
    EXPECT_EQ(only.environment, Environment::Development);
    EXPECT_EQ(only.backgroundInterval, 2000);
    EXPECT_EQ(only.backgroundIntervalMax, 5000);
    EXPECT_FALSE(only.domains.has_value());
    EXPECT_THROW(ConfigResponse::Parse("<html>"), std::runtime_error);
    EXPECT_THROW(ConfigResponse::Parse("[1]"), std::runtime_error);
}

TEST_F(SdkRecordsTest, SettingsLaterUnitsWinAndMissesAreLogged) {
    auto settings = TovraSettings::FromText(R"({
        "appId": "x", "requestTimeOut": 3,
        "androidMAXUnitIds": [{"adName": "Reward", "adUnitId": "a", "adFormat": 5},
                              {"adName": "Reward", "adUnitId": "b", "adFormat": 5}]})");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->requestTimeOut, 3);
    EXPECT_TRUE(settings->autoInit);
    EXPECT_EQ(settings->addresses.sso, "http://127.0.0.1:8765");
    ASSERT_TRUE(settings->GetMAXAdUnit("Reward"));
    EXPECT_EQ(settings->GetMAXAdUnit("Reward")->adUnitId, "b");
    EXPECT_EQ(settings->GetMAXAdUnit("Reward")->adFormat, MAXInfo::MAXAdFormat::Rewarded);
    EXPECT_FALSE(settings->GetAdmobAdUnit("Inter"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Not found AdmobAdUnit with name: 'Inter'"));
    EXPECT_FALSE(TovraSettings::FromText("not json"));
}

TEST_F(SdkRecordsTest, TheShippedSettingsPointAtTheLocalServices) {
    // The checkout's settings asset, wherever the build folder lies.
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    auto settings = TovraSettings::LoadSettings();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->appId.empty());
    EXPECT_EQ(settings->addresses.tovraConfig, "http://127.0.0.1:8765");
    EXPECT_TRUE(settings->GetMAXAdUnit("Reward"));

    // A services address given for the run stands for every base address of the asset.
    std::string error;
    ASSERT_TRUE(RuntimeSettings::Configure("http://127.0.0.1:9911/", error));
    settings = TovraSettings::LoadSettings();
    RuntimeSettings::Reset();
    ASSERT_TRUE(settings);
    const TovraServiceAddresses& a = settings->addresses;
    for (const std::string* address :
         {&a.sso, &a.tovraProd, &a.tovraDev, &a.game, &a.ads, &a.tovraAnalytic, &a.tovraSessionTime,
          &a.tovraConfig, &a.geoLocation})
        EXPECT_EQ(*address, "http://127.0.0.1:9911");
}

TEST_F(SdkRecordsTest, EnvironmentSwitchAndAddressGetters) {
    DomainHelper::SetAll("http://prod");
    DomainHelper::_domainTovraDev = "http://dev";
    DomainHelper::SetDomain(Environment::Development);
    EXPECT_EQ(DomainHelper::domainGame, "http://dev");
    EXPECT_EQ(DomainHelper::domainSessionTime, "http://dev");
    DomainHelper::SetDomain(Environment::Production);
    EXPECT_EQ(DomainHelper::domainAnalytic, "http://prod");
    // Without an SDK object (or with the JSON content type) the JSON paths are used.
    EXPECT_EQ(DomainHelper::GetLoginUrl(), "http://prod/api/auth/login");
    EXPECT_EQ(DomainHelper::GetLogEventUrl(), "http://prod/api/analytic/log/eventbatch");
    EXPECT_EQ(DomainHelper::GetConfigUrl(), "http://prod/api/config");

    EXPECT_TRUE(DomainHelper::IsUsableBase("https://a.example"));
    for (const char* bad : {"", "http://", "ftp://a", "a.example", "http:///x", "http://a b"})
        EXPECT_FALSE(DomainHelper::IsUsableBase(bad)) << bad;
}

TEST_F(SdkRecordsTest, RequestsCarryTheSdkHeadersAndOnlyJsonBodiesAreShown) {
    RequestInfo request("http://h/api/x", "POST");
    EXPECT_EQ(request.GetDataString(), "");
    request.SetBodyRaw(R"({"a":1})");
    EXPECT_EQ(request.GetDataString(), R"({"a":1})");
    HttpRequest http = request.ToWebRequest("tok");
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(http.headers, (Headers{{"Authorization", "Bearer tok"},
                                     {"Content-Type", "application/json"},
                                     {"PackageName", "com.example.lane"}}));
    request.SetMessagePackContentType();
    EXPECT_EQ(request.GetDataString(), "");
    EXPECT_EQ(request.ToWebRequest("").headers.size(), 2u);
}

TEST_F(SdkRecordsTest, LogLinesAreScrubbedOfSecrets) {
    LogUtil::AddSecret("s3cr3t-token");
    LogUtil::LogError("refused s3cr3t-token twice: s3cr3t-token");
    EXPECT_TRUE(Logged(LogLevel::Error, "refused *** twice: ***"));
    EXPECT_EQ(LogUtil::RedactJsonBody(R"({"fcmToken":"abc","nested":{"sdkKey":"k"},"lang":"vi"})"),
              R"({"fcmToken":"***","lang":"vi","nested":{"sdkKey":"***"}})");
    EXPECT_EQ(LogUtil::RedactJsonBody("plain s3cr3t-token"), "plain ***");
}

TEST_F(SdkRecordsTest, AFailedLoginIsKeptOncePerDay) {
    auto folder =
        std::filesystem::temp_directory_path() / ("sdk-login-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    LoginInfo first = FixedLogin();
    EXPECT_TRUE(SaveLoginService::WriteFileSync(folder.string(), first));
    LoginInfo second = FixedLogin();
    second.deviceId = "other";
    EXPECT_TRUE(SaveLoginService::WriteFileSync(folder.string(), second));
    auto file = folder / "LoginData" / SaveLoginService::FileNameFor(DateTime::UtcNow());
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, first.ToJson().dump());
    LoginInfo invalid;
    EXPECT_FALSE(SaveLoginService::WriteFileSync(folder.string(), invalid));
    std::filesystem::remove_all(folder);
}

}  // namespace

// Gift codes: the codes themselves live only here, never in the game's content. Redeeming a
// code inside its window answers the public id of the mail it unlocks; a device that keeps
// guessing is told to wait.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ServicesModule.h"

class ServicesServer;

class GiftCodeModule : public ServicesModule {
public:
    std::string Name() const override { return "giftcode"; }
    // POST /giftcode/redeem {"code", "deviceId"} (Authorization: Bearer <ID token> when signed
    //   in, checked: 401 when it is not valid) -> 200 {"giftCode": the mail's public id} for a
    //   known code (compared lower-cased) inside its window; 404 otherwise; 429 once a device
    //   has failed kMaxFailures times in kFailureWindowSeconds; 400 for a malformed request.
    // PUT /__admin/giftcodes {"codes": [{code, giftCode, timeStart, timeEnd}]} replaces the
    //   table; GET /__admin/giftcodes lists it.
    // The seed's "giftcodes": {"codes": [...]} is the first table.
    bool Register(ServicesServer& server, std::string* error) override;

    static constexpr int kMaxFailures = 5;
    static constexpr int64_t kFailureWindowSeconds = 10 * 60;
    // A redeem request is a few words; anything bigger is refused unread.
    static constexpr size_t kMaxBodyBytes = 4096;
    static constexpr size_t kMaxCodeLength = 64;

private:
    struct Code {
        std::string code;
        std::string giftCode;
        std::string timeStart;
        std::string timeEnd;
    };
    // A table entry read from JSON; nothing (with `why`) when it does not read.
    static std::optional<Code> ReadCode(const nlohmann::json& j, std::string* why);
    bool ReplaceCodes(const nlohmann::json& codes, bool keepExisting, std::string* error);
    bool SeedCodes(std::string* error);
    void RegisterRedeem();
    void RegisterAdmin();
    int64_t NowSeconds() const;

    ServicesServer* server_ = nullptr;
    // A device's failure count is read and raised as one step.
    std::mutex failuresMutex_;
};

// The remote-configured mailbox: mails with their reward and window, and each mail's stored
// flags (entered, claimed, deleted, claim time). A permanent mail (no window) comes back each
// day: from the day after its claim its claimed and deleted flags read false again.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"

enum class WayToReceiveReward { Null, Normal, Ads };

struct RewardConfig {
    std::string id;
    int amount = 0;
    void FromJson(const nlohmann::json& j);
};

struct Mail {
    std::string id;
    std::string giftCode;
    std::string content;
    RewardConfig reward;
    // "Normal", "Ads" or "Null".
    std::string wayToReceiveReward;
    std::string timeStart;
    std::string timeEnd;

    void FromJson(const nlohmann::json& j);
    WayToReceiveReward WayToReceive() const;
    // Both window texts empty.
    bool IsPermanent() const { return timeStart.empty() && timeEnd.empty(); }

    // True without a gift code; else whether the code has been entered (gift code + "_Entered").
    bool Entered() const;
    void SetEntered(bool value) const;
    // "MailBoxClaim_" + id; claiming also stores today + 1 day as the claim time.
    bool Claimed() const;
    void SetClaimed(bool value) const;
    // "MailBoxDelete_" + id.
    bool Deleted() const;
    void SetDeleted(bool value) const;
    // "TimeMailBoxClaim_" + id; the minimum date when absent or unreadable.
    DateTime TimeClaim() const;
    void SetTimeClaim(const DateTime& value) const;

private:
    // A permanent mail's daily return: both flags back to 0 once its claim day has come.
    void ApplyDailyReset() const;
};

struct MailboxData {
    std::vector<Mail> mails;
    void FromJson(const nlohmann::json& j);
};

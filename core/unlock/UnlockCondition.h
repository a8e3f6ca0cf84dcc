// Whether a feature is open now and, when it is not, the one-line text on how to open it.
#pragma once

#include <optional>
#include <string>

#include "core/utilities/LocalizedTextInfor.h"
#include "engine/time/DateTime.h"

class UnlockCondition {
public:
    virtual ~UnlockCondition() = default;

    std::string id;
    int stateId = 0;
    std::string iconSptite;
    std::string descriptionLocalizedString;
    // Set by the designers; the base kind answers with it.
    bool unlocked = false;

    virtual std::optional<LocalizedTextInfor> NotificationLocalizedTextInfor() const {
        return std::nullopt;
    }
    virtual bool Unlocked() const { return unlocked; }

    // id + "_Unlock_Condition_Panel_Showed", "True"/"False".
    bool UnlockPanelShowed() const;
    void SetUnlockPanelShowed(bool value);
    // Shows the notification bar with the text, when the kind has one.
    void ShowNotification() const;
};

class FreeUnlockCondition : public UnlockCondition {
public:
    std::string notificationLocalizedString;
    std::optional<LocalizedTextInfor> NotificationLocalizedTextInfor() const override;
    bool Unlocked() const override { return true; }
};

class ComingSoonUnlockCondition : public UnlockCondition {
public:
    std::string notificationLocalizedString;
    std::optional<LocalizedTextInfor> NotificationLocalizedTextInfor() const override;
    bool Unlocked() const override { return false; }
};

class MasteryUnlockCondition : public UnlockCondition {
public:
    std::string notificationLocalizedString;
    std::optional<LocalizedTextInfor> NotificationLocalizedTextInfor() const override;
    bool Unlocked() const override { return UnlockedByMastery(); }
    // id + "_Unlocked_By_Mastery", "True"/"False"; set by the mastery node that opens it.
    bool UnlockedByMastery() const;
    void SetUnlockedByMastery(bool value);
};

// Opened by campaign progress (timeline and age reached) and battles played.
class PlayProgressUnlockCondition : public UnlockCondition {
public:
    int timelineId = 0;
    int ageId = 0;
    int battlePlayCount = 0;
    std::string timelineAndAgeNotificationLocalizedString;
    std::string battlePlayCountNotificationLocalizedString;
    std::string generalNotificationLocalizedString;

    bool Unlocked() const override;
    std::optional<LocalizedTextInfor> NotificationLocalizedTextInfor() const override;
    void LoadRemoteConfig(int timeline, int age, int battles);

protected:
    bool ProgressReached() const;
    bool BattlesPlayed() const;
};

// A live event's window on top of the progress rule.
class EventUnlockCondition : public PlayProgressUnlockCondition {
public:
    bool active = false;
    std::string timeStart;
    std::string timeEnd;

    bool Unlocked() const override;
    void LoadRemoteConfig(bool isActive, int timeline, int age, int battles, std::string start,
                          std::string end);

protected:
    // Both dates parse and timeStart <= now < timeEnd, compared as plain clock readings.
    bool InWindow() const;
};

// A milestone event opens once per campaign window, for a fixed time from its activation.
class MilestoneEventUnlockCondition : public EventUnlockCondition {
public:
    int activationDurationSeconds = 0;

    bool Unlocked() const override;
    void LoadRemoteConfig(bool isActive, int timeline, int age, int battles, std::string start,
                          std::string end, int durationSeconds);

    std::string CurrentCampaignKey() const { return timeStart + "|" + timeEnd; }
    bool HasActivatedCurrentCampaign() const;
    bool CanOpenNow() const;
    bool IsActive() const;
    TimeSpan GetRemainingActivationTime() const;
    void TryActivateEvent();

    // Stored state.
    std::string ActivationStartTime() const;
    int ActivationDurationSeconds() const;
    std::string LastActivatedCampaignKey() const;
};

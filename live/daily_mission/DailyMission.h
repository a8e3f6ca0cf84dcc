// One kind of daily mission: what it asks (its id, title and icon), what collecting it grants,
// and its stored state for the day (progress, target, collected). The kinds decide whether they
// may be picked today and how large today's target is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/data/ItemStack.h"

class Text;
class Age;

class DailyMission {
public:
    // The kind ids progress sources refer to.
    enum Kind : int32_t {
        CollectCoin = 0,
        DefeatEnemy = 1,
        SpawnUnit = 2,
        SpawnUnit0 = 3,
        SpawnUnit1 = 4,
        SpawnUnit2 = 5,
        WatchAds = 6,
    };

    virtual ~DailyMission() = default;

    int32_t id = 0;
    // Unique; the stored keys are built from it.
    std::string missionName;
    std::string iconSprite;
    // Parameters "x" (progress) and "y" (target).
    std::string titleLocalizedString;
    ItemStack reward;

    // May this kind be picked today.
    virtual bool InitCondition() const { return true; }
    // Draws and stores today's target.
    virtual void InitProgressRequired() {}

    // Target, progress and collected flag back to 0.
    void ResetValues();
    // The reward's amount into the first text; the title with progress and target into the
    // second.
    void SetText(Text* rewardAmountText, Text* missionProgressText) const;

    int64_t Progress() const;
    void SetProgress(int64_t value);
    int64_t ProgressRequired() const;
    void SetProgressRequired(int64_t value);
    bool MissionComplete() const;
    void SetMissionComplete(bool value);

    std::string ProgressKey() const { return "Daily_Mission_Progress_" + missionName; }
    std::string ProgressRequiredKey() const {
        return "Daily_Mission_Progress_Required_" + missionName;
    }
    std::string CompleteKey() const { return "Daily_Mission_" + missionName + "_Complete"; }

    // The kind of the given id; null for an unknown id.
    static std::unique_ptr<DailyMission> Make(int32_t kindId);

protected:
    // The player's age and the chosen battle's age of the current timeline; null without one.
    static const Age* CurrentAge();
    static const Age* CurrentBattleAge();
};

class DailyMissionCollectCoin : public DailyMission {
public:
    // Twenty times the coins the first enemy of the chosen battle drops (0 when it drops none).
    void InitProgressRequired() override;
};

class DailyMissionDefeatEnemy : public DailyMission {
public:
    void InitProgressRequired() override;
};

class DailyMissionSpawnUnit : public DailyMission {
public:
    void InitProgressRequired() override;
};

class DailyMissionSpawnUnit0 : public DailyMission {
public:
    void InitProgressRequired() override;
};

// Spawning the ally of roster slot 1 or 2: only while the player has opened it.
class DailyMissionSpawnUnit1 : public DailyMission {
public:
    bool InitCondition() const override;
    void InitProgressRequired() override;
};

class DailyMissionSpawnUnit2 : public DailyMission {
public:
    bool InitCondition() const override;
    void InitProgressRequired() override;
};

// Watching rewarded ads: only while ads have not been removed.
class DailyMissionWatchAds : public DailyMission {
public:
    static constexpr int64_t kAdsRequired = 5;
    bool InitCondition() const override;
    void InitProgressRequired() override;
};

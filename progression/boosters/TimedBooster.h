// Timed boosters: account-wide effects that run for a span of real time, stored as a start and
// a duration so they keep running while the game is closed. Seconds come from tickets and from
// instant booster items; activating a running booster lengthens its run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

class Unit;
class InstantTimedBoosterItem;

class Buff {
public:
    virtual ~Buff() = default;

    // The key part of the stored values and the suffix of the booster's events.
    std::string cardName;
    std::string iconSprite;
    std::string cardNameLocalizedString;
    std::string cardInforLocalizedString;

    virtual void Init(Unit* targetUnit, std::vector<Unit*>* allies, std::vector<Unit*>* enemies) {}
};

class TimedBooster : public Buff {
public:
    // The instant items that feed this booster.
    std::vector<InstantTimedBoosterItem*> instantActivationItem;

    std::string StartTime() const;
    void SetStartTime(const std::string& value);
    int Duration() const;
    void SetDuration(int value);
    // Index into the booster modifiers' value lists; nothing raises it.
    int Level() const;

    // Starts a run of `seconds`, or adds them to the running one; nothing for 0 or less.
    void Activate(int seconds);
    // Now within [start, start + duration); an empty, unreadable or future start is inactive.
    bool IsActive() const;
    // Zero when inactive.
    TimeSpan GetRemainingTime() const;
    // Folds every pending instant item into one activation.
    void CheckInstantActivationItem();
    void LogStatus() const;

    static DateTime Now();

private:
    double ElapsedSeconds(bool& started) const;
};

class TimedBoosterCoinGained : public TimedBooster {};
class TimedBoosterDamage : public TimedBooster {};
class TimedBoosterFoodProduction : public TimedBooster {};
class TimedBoosterX2EventPoints : public TimedBooster {};

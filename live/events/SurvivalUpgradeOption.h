// The upgrade options of a survival run: each has a level (-1 until first picked) that rises by
// one with each pick up to its maximum. An ally option gives a spawn button and replaces its
// ally by a stronger one at each level; a skill option gives a skill card's use button and
// raises the card's star for the run only; a stat option raises a stat bonus. Options come in
// groups that cap how many different options of the group a run may take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Ally;
class SkillCard;
class SurvivalStatModifier;

class SurvivalUpgradeOption {
public:
    virtual ~SurvivalUpgradeOption() = default;

    std::string id;
    // -1: not taken in this run.
    int32_t level = -1;

    virtual int32_t MaxLevel() const { return maxLevel_; }
    // What the option gives now and what the next pick gives (a sprite name, a text).
    virtual std::string CurrentIcon() const { return currentIcon_; }
    virtual std::string NextIcon() const { return nextIcon_; }
    virtual std::string CurrentDescriptionString() const { return currentDescription_; }
    virtual std::string NextDescriptionString() const { return nextDescription_; }
    // One level up while below the maximum; the kinds add their effect. At the maximum nothing
    // changes.
    virtual void Upgrade();
    // Back to not taken.
    virtual void Reset() { level = -1; }

    bool AtMaxLevel() const { return level >= MaxLevel(); }

protected:
    // One level up while below the maximum; false, with nothing changed, at it.
    bool RaiseLevel();
    // The level the next pick reaches; -1 (nothing) at the maximum.
    int32_t NextLevel() const { return AtMaxLevel() ? -1 : level + 1; }

    int32_t maxLevel_ = 0;
    std::string currentIcon_, nextIcon_, currentDescription_, nextDescription_;
};

// One ally type per level; the run keeps one spawn button for it, always for the current
// level's ally, at a fixed place in the row.
class SurvivalCharacterUpgradeOption : public SurvivalUpgradeOption {
public:
    std::vector<Ally*> allyTemplates;
    std::vector<std::string> descriptionLocalizedStrings;

    int32_t MaxLevel() const override;
    std::string CurrentIcon() const override;
    std::string NextIcon() const override;
    std::string CurrentDescriptionString() const override;
    std::string NextDescriptionString() const override;
    void Upgrade() override;
};

// A skill card's use button, and one star more per pick for this run only: the stored star is
// never written.
class SurvivalSkillUpgradeOption : public SurvivalUpgradeOption {
public:
    SkillCard* skill = nullptr;

    int32_t MaxLevel() const override;
    std::string CurrentIcon() const override;
    std::string NextIcon() const override;
    std::string CurrentDescriptionString() const override;
    std::string NextDescriptionString() const override;
    void Upgrade() override;
    // Not taken, and the card back at its stored star.
    void Reset() override;
};

class SurvivalStatUpgradeOption : public SurvivalUpgradeOption {
public:
    SurvivalStatModifier* stat = nullptr;

    int32_t MaxLevel() const override;
    std::string CurrentIcon() const override;
    std::string NextIcon() const override;
    std::string CurrentDescriptionString() const override;
    std::string NextDescriptionString() const override;
    void Upgrade() override;
    // Not taken, and the bonus back to nothing.
    void Reset() override;
};

// A group of options and how many different ones of it a run may take.
struct SurvivalUpgradeOptionsFollowType {
    std::string name;
    int32_t maxOptionsAmount = 0;
    std::vector<SurvivalUpgradeOption*> options;
};

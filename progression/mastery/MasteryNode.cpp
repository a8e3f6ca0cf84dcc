/*
 * Keeps each node's progress in the key-value store rather than in the object: a level and an
 * upgrade start date, under keys that begin with the node's id. An upgrade is running exactly
 * while the stored date differs from the minimum date, so the time left is derived from the clock
 * instead of being counted down. Stat nodes read their next step from the entry one above the
 * stored level. OnUpgradeLevel ends an upgrade by raising the level and resetting the date.
 */
#include "progression/mastery/MasteryNode.h"

#include <algorithm>
#include <cmath>

#include "core/data/StoredValues.h"
#include "core/time/TimeController.h"
#include "core/tutorial/TutorialController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/store/KeyValueStore.h"

namespace {
std::string Describe(const std::string& term, const std::string& x) {
    LocalizedTextInfor text;
    text.localizedString = term;
    text.localizedParameterValues.push_back({"x", x});
    return Utilities::GetLocalizedString(text);
}
}  // namespace

DateTime MasteryNode::Now() {
    if (TimeController* clock = TimeController::Instance()) return clock->GetDateTimeNow();
    return DateTime::Now();
}

int MasteryNode::Level() const {
    return KeyValueStore::GetInt(id + "_Mastery_Node_Level", 0);
}
void MasteryNode::SetLevel(int value) {
    KeyValueStore::SetInt(id + "_Mastery_Node_Level", value);
}
DateTime MasteryNode::UpgradeTime() const {
    return StoredValues::GetDate(id + "_Mastery_Node_Upgrade_Time");
}
void MasteryNode::SetUpgradeTime(const DateTime& value) {
    StoredValues::SetDate(id + "_Mastery_Node_Upgrade_Time", value);
}

bool MasteryNode::PrerequisitesMet() const {
    return std::all_of(nodesRequireToUpgradeLevel.begin(), nodesRequireToUpgradeLevel.end(),
                       [](const MasteryNode* n) { return !n || n->Level() == n->MaxLevel(); });
}

double MasteryNode::RemainingSeconds(const DateTime& now) const {
    if (!IsUpgrading()) return static_cast<double>(UpgradeDuration());
    // A 600 s upgrade started 45.5 s ago gives 554.5; one started 610 s ago gives -10.
    return static_cast<double>(UpgradeDuration()) - (now - UpgradeTime()).TotalSeconds();
}

// Without level entries a stat node's MaxLevel is -1, so the cap is floored at 0 to keep the
// stored level from going negative. From level 2 of 3 the first call stores 3 and a second call
// leaves it at 3.
void MasteryNode::OnUpgradeLevel() {
    // A completion that arrives twice (a countdown and an ad closing) never passes the top.
    SetLevel(std::min(Level() + 1, std::max(0, MaxLevel())));
    SetUpgradeTime(DateTime::MinValue());
}

int64_t MasteryNodeModifier::UpgradeDuration() const {
    const int level = Level();
    if (level >= MaxLevel()) return 0;
    // At level 0 this reads entry 1. The check above keeps level + 1 inside the vector.
    return levelInfors[level + 1].upgradeDuration;
}

std::string MasteryNodeModifier::CurrentLevelInforString() const {
    const int level = Level();
    if (level <= 0 || level > MaxLevel()) return "";
    return Describe(descriptionLocalizedString,
                    Utilities::DefaultNumberText(levelInfors[level].value));
}

std::string MasteryNodeModifier::NextLevelInforString() const {
    const int level = Level();
    if (level >= MaxLevel()) return "";
    return Describe(descriptionLocalizedString,
                    "<color=#01FF00>" + Utilities::DefaultNumberText(levelInfors[level + 1].value) +
                        "</color>");
}

const ItemStack* MasteryNodeModifier::ResourceRequireToUpgrade() const {
    const int level = Level();
    if (level >= MaxLevel()) return nullptr;
    return &levelInfors[level + 1].resourceRequireToUpgrade;
}

float MasteryNodeModifier::CurrentValue() const {
    // std::clamp needs a lower bound that does not exceed the upper one, hence the floor at 0 for
    // a node without entries, where MaxLevel is -1.
    const int level = std::clamp(Level(), 0, std::max(0, MaxLevel()));
    return levelInfors.empty() ? 0 : levelInfors[level].value;
}

std::string MasteryNodeUnlockFeature::CurrentLevelInforString() const {
    return Level() == 0 ? "" : Utilities::GetLocalizedString(descriptionLocalizedString);
}

std::string MasteryNodeUnlockFeature::NextLevelInforString() const {
    return Level() == 0 ? Utilities::GetLocalizedString(descriptionLocalizedString) : "";
}

void MasteryNodeUnlockFeature::OnUpgradeLevel() {
    // The level is stored before the condition is unlocked and the panel shown, so whatever these
    // trigger already finds the node at level 1.
    MasteryNode::OnUpgradeLevel();
    if (!unlockCondition) return;
    unlockCondition->SetUnlockedByMastery(true);
    if (TutorialController* tutorial = TutorialController::CachedInstance())
        tutorial->ShowUnlockNewFeaturePanel(unlockCondition);
}

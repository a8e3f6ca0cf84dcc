/*
 * Applies the picks of a survival run's upgrade options, which raise an ally, a skill card or a
 * stat. Each kind takes its highest level from the last index of its own list, and its Upgrade
 * goes on to the effect only if RaiseLevel has moved the level. The Current and Next getters
 * supply the icon and text and change nothing. Skill and stat options also write to the card or
 * the stat they point at, so their Reset has to clear that state besides the option's own level.
 */
#include "live/events/SurvivalUpgradeOption.h"

#include "battle/BattleController.h"
#include "battle/BattleUI.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/skills/SkillCardController.h"
#include "battle/units/Ally.h"
#include "cards/skill/SkillCard.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "live/events/LevelEntry.h"
#include "live/events/SurvivalStatModifier.h"

namespace {
// A level with no entry in the list gives an empty text.
std::string Translated(const std::vector<std::string>& terms, int32_t level) {
    const std::string* term = LevelEntry(terms, level);
    return term ? Utilities::GetLocalizedString(*term) : std::string();
}

// Two checks: the list may have no entry for the level, and an entry may itself be null.
std::string IconOf(const std::vector<Ally*>& allies, int32_t level) {
    Ally* const* ally = LevelEntry(allies, level);
    return ally && *ally ? (*ally)->icon : std::string();
}
}  // namespace

// The result tells the overriding Upgrade methods whether a level was gained, so that a pick at
// the maximum has no effect.
bool SurvivalUpgradeOption::RaiseLevel() {
    if (AtMaxLevel()) return false;
    ++level;
    return true;
}

void SurvivalUpgradeOption::Upgrade() {
    RaiseLevel();
}

// Ally options.

int32_t SurvivalCharacterUpgradeOption::MaxLevel() const {
    // The last index: three templates give 2, an empty list gives -1.
    return static_cast<int32_t>(allyTemplates.size()) - 1;
}

std::string SurvivalCharacterUpgradeOption::CurrentIcon() const {
    return IconOf(allyTemplates, level);
}

std::string SurvivalCharacterUpgradeOption::NextIcon() const {
    return IconOf(allyTemplates, NextLevel());
}

std::string SurvivalCharacterUpgradeOption::CurrentDescriptionString() const {
    return Translated(descriptionLocalizedStrings, level);
}

std::string SurvivalCharacterUpgradeOption::NextDescriptionString() const {
    return Translated(descriptionLocalizedStrings, NextLevel());
}

void SurvivalCharacterUpgradeOption::Upgrade() {
    if (!RaiseLevel()) return;
    Ally* ally = allyTemplates[static_cast<size_t>(level)];
    BattleController* battle = BattleController::CachedInstance();
    BattleUI* ui = battle ? battle->battleUI.Get() : nullptr;
    if (!ui || !ui->spawnAllyButtonTemplate) {
        Log::Error("survival option {}: no battle HUD to put the ally's button on", id);
        return;
    }
    // Without a row of its own the button goes directly under the HUD's object.
    GameObject* row = ui->groupSpawnAllyButtonUI ? ui->groupSpawnAllyButtonUI->GetGameObject()
                                                 : ui->GetGameObject();
    SpawnAllyButton* button = Instantiate(ui->spawnAllyButtonTemplate, row);
    if (!button) return;
    button->Init(ally);
    // Level 0 has no earlier ally to replace, so the button and the ally are appended; higher
    // levels swap them in below.
    if (level == 0) {
        ui->listSpawnAllyButton.emplace_back(button);
        battle->alliesJoinBattle.push_back(ally);
        return;
    }
    // The stronger ally takes the place of the one it replaces: in the list and in the row.
    Ally* previous = allyTemplates[static_cast<size_t>(level - 1)];
    for (Ref<SpawnAllyButton>& slot : ui->listSpawnAllyButton) {
        SpawnAllyButton* old = slot.Get();
        if (!old || old->allyTemplate != previous) continue;
        // Read before the old button is destroyed, then given to the new one so that the row keeps
        // its order.
        const int sibling = old->GetGameObject()->SiblingIndex();
        Destroy(old->GetGameObject());
        slot.Reset(button);
        button->GetGameObject()->SetSiblingIndex(sibling);
        break;
    }
    // Taken by reference, so that the assignment changes the battle's own list; only the first
    // match is replaced.
    for (Ally*& joined : battle->alliesJoinBattle)
        if (joined == previous) {
            joined = ally;
            break;
        }
}

// Skill options.

int32_t SurvivalSkillUpgradeOption::MaxLevel() const {
    return skill ? static_cast<int32_t>(skill->starConditions.size()) - 1 : -1;
}

std::string SurvivalSkillUpgradeOption::CurrentIcon() const {
    return skill ? skill->iconSprite : std::string();
}

std::string SurvivalSkillUpgradeOption::NextIcon() const {
    return CurrentIcon();
}

std::string SurvivalSkillUpgradeOption::CurrentDescriptionString() const {
    if (!skill) return "";
    std::string text = skill->GetEffectLocalizedText();
    const int32_t star = skill->Star();
    // The text for star n sits at index n - 1: star 3 reads index 2, and star 0 reads index -1,
    // which adds no line.
    if (const LocalizedTextInfor* extra =
            LevelEntry(skill->starEffectLocalizedTextInfors, star - 1))
        text += "\n" + Utilities::GetLocalizedString(*extra);
    return text;
}

std::string SurvivalSkillUpgradeOption::NextDescriptionString() const {
    if (!skill) return "";
    const int32_t star = skill->Star();
    // Goes by the card's star, not by this option's level. With 6 star conditions the last star is
    // 5, and from there on the text is empty.
    if (star >= static_cast<int32_t>(skill->starConditions.size()) - 1) return "";
    std::string text = skill->GetEffectLocalizedText();
    // The current star is the index of the next star's text: at star 2, index 2 describes star 3.
    if (const LocalizedTextInfor* extra = LevelEntry(skill->starEffectLocalizedTextInfors, star))
        text += "\n" + Utilities::GetLocalizedString(*extra);
    return text;
}

void SurvivalSkillUpgradeOption::Upgrade() {
    // The null check comes first, so an option without a card doesn't use up a level.
    if (!skill || !RaiseLevel()) return;
    // The star is the run's: the card's stored star stays as the player earned it.
    skill->SetRunStarPicks(skill->RunStarPicks() + 1);
    SkillCardController* cards = SkillCardController::Instance();
    BattleController* battle = BattleController::CachedInstance();
    BattleUI* ui = battle ? battle->battleUI.Get() : nullptr;
    if (!cards) return;
    // A card that already has its button in the battle gets no second one; the added star pick is
    // the whole upgrade.
    for (const Ref<UseSkillCardButton>& b : cards->useSkillCardButtons)
        if (UseSkillCardButton* button = b.Get(); button && button->skillCard == skill) return;
    if (!ui || !ui->useSkillCardButtonTransform) {
        Log::Error("survival option {}: no battle HUD to put the card's button on", id);
        return;
    }
    cards->SpawnUseSkillCardButton(skill, ui->useSkillCardButtonTransform.Get());
}

// The picks are kept on the card, so resetting the option's level alone would carry them into the
// next run.
void SurvivalSkillUpgradeOption::Reset() {
    SurvivalUpgradeOption::Reset();
    if (skill) skill->SetRunStarPicks(0);
}

// Stat options.

int32_t SurvivalStatUpgradeOption::MaxLevel() const {
    return stat ? static_cast<int32_t>(stat->upgradeValues.size()) - 1 : -1;
}

std::string SurvivalStatUpgradeOption::CurrentIcon() const {
    return stat ? stat->effectIconSprite : std::string();
}

std::string SurvivalStatUpgradeOption::NextIcon() const {
    return CurrentIcon();
}

namespace {
// The unit string follows the number directly, and a space separates it from the translated
// description.
std::string StatText(const SurvivalStatModifier& stat, float value) {
    return "+" + Utilities::DefaultNumberText(value) + stat.typeModifierString + " " +
           Utilities::GetLocalizedString(stat.statDescriptionLocalizedString);
}
}  // namespace

std::string SurvivalStatUpgradeOption::CurrentDescriptionString() const {
    return stat ? StatText(*stat, stat->Value()) : std::string();
}

std::string SurvivalStatUpgradeOption::NextDescriptionString() const {
    return stat ? StatText(*stat, stat->NextValue()) : std::string();
}

void SurvivalStatUpgradeOption::Upgrade() {
    if (!stat || !RaiseLevel()) return;
    // Raised in step with the option's level, as the modifier finds its value by its own level:
    // the first pick takes it from -1 to 0, the first entry of upgradeValues.
    ++stat->level;
}

void SurvivalStatUpgradeOption::Reset() {
    SurvivalUpgradeOption::Reset();
    // At -1 the modifier's value is 0 again, so the bonus is gone until the next first pick.
    if (stat) stat->level = -1;
}

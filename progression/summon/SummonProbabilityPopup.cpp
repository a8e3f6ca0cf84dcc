/*
 * Rebuilds the odds rows for one summon level whenever the popup opens or the player steps to
 * another level. Opening starts at the current summon level; stepping changes tmpId, clamps it and
 * goes through Init again. Init clears the old rows, sets the two step buttons and fills both
 * lists from the controller's card tiers, and closing removes the rows.
 */
#include "progression/summon/SummonProbabilityPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/cards/Card.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/CardTierInfor.h"
#include "progression/summon/SummonProbabilityElementUI.h"

namespace {
void SetButton(Button* button, bool interactable) {
    if (!button) return;
    button->interactable = interactable;
    if (auto* image = button->GetGameObject()->GetComponent<Image>())
        image->color =
            interactable ? SummonProbabilityPopup::kOnColor : SummonProbabilityPopup::kOffColor;
}
}  // namespace

// The first tier's table stands for all of them, which relies on the tiers listing the same number
// of levels.
int32_t SummonProbabilityPopup::LevelCount() {
    const auto& tiers = CardSystemController::Instance()->cardTierInfors;
    return tiers.empty() ? 0 : static_cast<int32_t>(tiers.front()->probabilityPerLevels.size());
}

void SummonProbabilityPopup::OnActivated() {
    BigPopup::OnActivated();
    Init(CardSystemController::Instance()->SummonLevel());
}

void SummonProbabilityPopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    RemoveRows();
}

void SummonProbabilityPopup::RemoveRows() {
    for (Transform* parent : {tierProbabilityTransform.Get(), itemProbabilityTransform.Get()})
        if (parent)
            for (GameObject* child : parent->GetGameObject()->Children()) Destroy(child);
}

void SummonProbabilityPopup::Init(int32_t id) {
    RemoveRows();
    const int32_t levels = LevelCount();
    // With 5 levels, id 0 enables only the next button and id 4 only the previous one; an id
    // outside 0 to 4, or an empty table, disables both.
    SetButton(nextLevelButton.Get(), id >= 0 && id < levels - 1);
    SetButton(previousLevelButton.Get(), id > 0 && id <= levels - 1);
    tmpId = id;
    if (Text* text = levelText.Get()) text->SetParameter("x", std::to_string(id + 1));
    if (!summonProbabilityElementUITemplate) return;
    const auto& tiers = CardSystemController::Instance()->cardTierInfors;
    if (Transform* parent = tierProbabilityTransform.Get())
        for (const CardTierInfor* tier : tiers) {
            // The row takes its look from the first card of the first group, so a tier without
            // that card has to be skipped before front() is called.
            if (!tier->canShowProbability || tier->cardsFollowTiers.empty() ||
                tier->cardsFollowTiers.front().cards.empty())
                continue;
            const Card* look = tier->cardsFollowTiers.front().cards.front();
            auto* row = Instantiate(summonProbabilityElementUITemplate, parent->GetGameObject());
            row->Init(look->tierSprite, look->tierLocalizedString, look->tierColor,
                      tier->ProbabilityAt(id));
        }
    if (Transform* parent = itemProbabilityTransform.Get(); parent && !tiers.empty())
        for (const CardsFollowTier& group : tiers.front()->cardsFollowTiers) {
            // These chances do not depend on `id`; the rows come out the same at each level.
            auto* row = Instantiate(summonProbabilityElementUITemplate, parent->GetGameObject());
            row->Init(group.sprite, group.localizedString, Color::White(), group.probability);
        }
}

void SummonProbabilityPopup::OnChangeLevel(int32_t amount) {
    tmpId += amount;
    const int32_t levels = LevelCount();
    // The upper bound goes first: with no levels it gives -1, which the lower bound then lifts to
    // 0.
    if (tmpId >= levels) tmpId = levels - 1;
    if (tmpId < 1) tmpId = 0;
    Init(tmpId);
}

/*
 * Offers a random set of survival upgrades as cards and records the one the player picks. Init
 * builds the pool from the controller's level and taken options, draws from it and makes a card
 * per drawn option. A tap applies the card's upgrade, then OnPick adds the option to the
 * controller's list and closes the popup. Game time is paused while the popup is active and
 * recalculated on deactivation unless another choice is open.
 */
#include "live/events/ChooseSurvivalUpgradeOptionsPopup.h"

#include <algorithm>
#include <utility>

#include "core/time/TimeController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "live/events/SurvivalEventController.h"
#include "live/events/SurvivalUpgradeOption.h"
#include "live/events/SurvivalUpgradeOptionObject.h"

std::vector<SurvivalUpgradeOption*> ChooseSurvivalUpgradeOptionsPopup::Pool(
    const SurvivalEventController& controller) {
    // At level 0 the starting options are the whole pool, and the groups' limits are not looked
    // at.
    if (controller.currentLevel == 0) return controller.startingOptions;
    std::vector<SurvivalUpgradeOption*> pool;
    const auto& taken = controller.currentOptions;
    for (const SurvivalUpgradeOptionsFollowType& group : controller.upgradeOptionsFollowTypes) {
        std::vector<SurvivalUpgradeOption*> takenOfGroup;
        // Collects the distinct options already taken from this group, so a repeated one would
        // count once towards the limit.
        for (SurvivalUpgradeOption* option : taken)
            if (std::find(group.options.begin(), group.options.end(), option) !=
                    group.options.end() &&
                std::find(takenOfGroup.begin(), takenOfGroup.end(), option) == takenOfGroup.end())
                takenOfGroup.push_back(option);
        // Below its limit a group offers all its options; at the limit it offers only those
        // already taken. With a limit of 3, taking A and B still leaves the whole group open,
        // while A, B and C close it to other options.
        const auto& joining = static_cast<int32_t>(takenOfGroup.size()) < group.maxOptionsAmount
                                  ? group.options
                                  : takenOfGroup;
        for (SurvivalUpgradeOption* option : joining)
            if (option) pool.push_back(option);
    }
    return pool;
}

std::vector<SurvivalUpgradeOption*> ChooseSurvivalUpgradeOptionsPopup::Draw(
    std::vector<SurvivalUpgradeOption*> pool, int32_t amount) {
    // Shuffles by giving each entry a random key and sorting on it. Keys 0.7, 0.2 and 0.5 with an
    // amount of 2 draw the second and third entries. A pool smaller than the amount is returned
    // whole.
    std::vector<std::pair<float, SurvivalUpgradeOption*>> keyed;
    keyed.reserve(pool.size());
    for (SurvivalUpgradeOption* option : pool) keyed.emplace_back(Random::Value(), option);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SurvivalUpgradeOption*> drawn;
    for (const auto& [key, option] : keyed) {
        if (static_cast<int32_t>(drawn.size()) >= amount) break;
        drawn.push_back(option);
    }
    return drawn;
}

void ChooseSurvivalUpgradeOptionsPopup::Init(SurvivalEventController* controller) {
    if (!controller) return;
    Transform* parent = optionObjectsTransform.Get();
    GameObject* row = parent ? parent->GetGameObject() : GetGameObject();
    for (SurvivalUpgradeOption* option : Draw(Pool(*controller), upgradeOptionsAmount)) {
        SurvivalUpgradeOptionObject* card =
            optionObjectTemplate ? Instantiate(optionObjectTemplate, row) : nullptr;
        if (!card) continue;
        // The number is the count of cards already kept, so names run from 0 without gaps even if
        // an option got no card.
        card->GetGameObject()->SetName("SurvivalOptionCard_" +
                                       std::to_string(optionObjects.size()));
        card->Init(option);
        optionObjects.emplace_back(card);
        Ref<ChooseSurvivalUpgradeOptionsPopup> self(this);
        Ref<SurvivalUpgradeOptionObject> cardRef(card);
        if (Button* b = card->button.Get())
            b->onClick.Add([self, cardRef, option] {
                ChooseSurvivalUpgradeOptionsPopup* live = self.Get();
                SurvivalUpgradeOptionObject* c = cardRef.Get();
                // A second tap, or one made while the popup is closing, must not apply another
                // upgrade, so this check comes before OnUpgrade.
                if (!live || !c || live->picked_ || live->isClosing) return;
                c->OnUpgrade();
                live->OnPick(option);
            });
    }
}

void ChooseSurvivalUpgradeOptionsPopup::OnPick(SurvivalUpgradeOption* option) {
    // One pick per choice, whatever is tapped while the popup closes.
    picked_ = true;
    if (SurvivalEventController* controller = SurvivalEventController::CachedInstance()) {
        auto& taken = controller->currentOptions;
        // Picking an option again leaves the list as it is: it holds what was taken, not how
        // often.
        if (std::find(taken.begin(), taken.end(), option) == taken.end()) taken.push_back(option);
    }
    Close();
}

void ChooseSurvivalUpgradeOptionsPopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->PauseTimeScale();
}

void ChooseSurvivalUpgradeOptionsPopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    SurvivalEventController* controller = SurvivalEventController::CachedInstance();
    // Deactivation alone does not mean the choice is over; the controller is told only after a
    // pick or when the object is being destroyed.
    const bool closed = picked_ || GetGameObject()->IsPendingDestroy();
    // The next choice, when one waits, opens before the game would run again.
    if (controller && closed) controller->OnChooseUpgradeOptionsClosed(this);
    // The controller may have just opened the next choice, and recalculating the time scale now
    // would undo that popup's pause.
    if (controller && controller->ChoiceOpen()) return;
    if (TimeController* clock = TIME_CONTROLLER()) clock->CalculateTimeScale();
}

/*
 * Runs the evolution screen: OnShow fills the ladder from the current timeline, UpdateStatus
 * redraws tiles and buttons, and OnHide empties the ladder again. The player's age and timeline
 * live in the DataController; the screen reads them afresh and keeps only its tiles. OnEvolve
 * pays, raises the age, grants the rewards, redraws and then animates, and this order matters
 * because a redraw replaces the reward icons. Input is blocked during the animation, after which
 * the "OnEvolve" event and a possible account prompt follow.
 */
#include "progression/evolution/EvolutionState.h"

#include <cmath>

#include "battle/campaign/Timeline.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/tutorial/TutorialController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/net/NetworkReachability.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIShiny.h"
#include "online/account/SaveDataPromptPopup.h"
#include "online/account/SignInPromptPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "progression/items/Item.h"

namespace {
// The layout sits on the scroll view's content object. Null when the scroll view or its content is
// not set, and callers then go without padding and spacing.
VerticalLayoutGroup* LadderLayout(const EvolutionState& s) {
    ScrollRect* scroll = s.ageInformationUIsScrollRect.Get();
    if (!scroll || !scroll->content) return nullptr;
    return scroll->content->GetGameObject()->GetComponent<VerticalLayoutGroup>();
}

float HeightOf(const GameObject* o) {
    const RectTransform* r = o ? o->GetComponent<RectTransform>() : nullptr;
    return r ? r->Size().y : 0;
}
}  // namespace

// Indexes the list with TimelineId(), while the travel rule and the tile label use the player's
// CurrentTimeline(). Null without data or timelines.
const Timeline* EvolutionState::CurrentTimeline() const {
    DataController* data = DATA();
    if (!data || data->timelines.empty()) return nullptr;
    return data->timelines[data->TimelineId()];
}

// Null for an unknown id and also while the screen is hidden, since OnHide clears the list.
AgeInformationUI* EvolutionState::TileOf(int ageId) const {
    for (const Ref<AgeInformationUI>& t : ageInformationUis)
        if (AgeInformationUI* tile = t.Get(); tile && tile->age && tile->age->id == ageId)
            return tile;
    return nullptr;
}

void EvolutionState::Focus(int ageId) {
    AgeInformationUI* tile = TileOf(ageId);
    if (!tile) return;
    Utilities::FocusOnItemInScrollRect(ageInformationUIsScrollRect.Get(),
                                       tile->GetGameObject()->GetComponent<RectTransform>(),
                                       focusOffset.x, focusOffset.y);
}

// All tiles are taken to be as high as the first in the list. With the built layout (bottom
// padding 40, spacing 50, tile 230), age 0 gives 40 + 115 = 155 and age 2 gives 40 + 280 * 2 + 115
// = 715. An empty ladder counts the tile as 0 high.
float EvolutionState::BackgroundHeightFor(int ageId) const {
    VerticalLayoutGroup* layout = LadderLayout(*this);
    const float tile =
        ageInformationUis.empty() ? 0 : HeightOf(ageInformationUis.front()->GetGameObject());
    const float bottom = layout ? layout->padding->bottom : 0;
    const float spacing = layout ? layout->spacing : 0;
    // From the ladder's bottom edge up to the middle of the age's tile.
    return bottom + (spacing + tile) * static_cast<float>(ageId) + tile * 0.5f;
}

void EvolutionState::OnShow() {
    State::OnShow();
    const Timeline* timeline = CurrentTimeline();
    Transform* group = ageInformationUIsGroup.Get();
    DataController* data = DATA();
    if (!timeline || !group || !data) return;
    // Added before the tiles, so the layout places it above the last age and it becomes child 1,
    // right after the band.
    if (portalObjectTemplate) Instantiate(*portalObjectTemplate, group->GetGameObject());
    // Runs from the last age to the first because the layout stacks downwards, which puts age 0 at
    // the bottom.
    for (int i = static_cast<int>(timeline->ages.size()) - 1; i >= 0; --i) {
        if (!ageInformationUITemplate) break;
        AgeInformationUI* tile = Instantiate(ageInformationUITemplate, group->GetGameObject());
        if (!tile) continue;
        tile->Init(timeline->ages[i]);
        ageInformationUis.emplace_back(tile);
    }
    if (VerticalLayoutGroup* layout = LadderLayout(*this)) {
        const std::vector<GameObject*> children = group->GetGameObject()->Children();
        const float view = HeightOf(ageInformationUIsScrollRect->GetGameObject());
        const float second = children.size() > 1 ? HeightOf(children[1]) : 0;
        // Enough room on top to scroll until the portal is the lowest thing in view, so even the
        // last age can be brought to the middle. With a view of 1040, a portal of 220 and bottom
        // padding 40, this gives 780.
        layout->padding.Edit().top = std::round(view - second - layout->padding->bottom);
    }
    // Comes after the padding is set, because the padding changes where the tiles lie in the
    // content.
    Focus(data->CurrentAge());
    UpdateStatus();
    if (Image* band = currentAgeBackground.Get()) {
        auto* rect = band->GetGameObject()->GetComponent<RectTransform>();
        if (rect)
            rect->SetSizeDelta({rect->SizeDelta().x, BackgroundHeightFor(data->CurrentAge())});
    }
}

void EvolutionState::OnHide() {
    State::OnHide();
    Transform* group = ageInformationUIsGroup.Get();
    if (!group) return;
    const std::vector<GameObject*> children = group->GetGameObject()->Children();
    // Child 0 is the band, which belongs to the built view and stays. The portal and the tiles go,
    // and the next OnShow makes them again for the timeline of that moment.
    if (children.size() >= 2)
        for (size_t i = 1; i < children.size(); ++i) Destroy(children[i]);
    ageInformationUis.clear();
}

void EvolutionState::UpdateStatus() {
    // Each tile is drawn again with the age it already has; only the player's progress may have
    // changed. This replaces the tiles' reward icons.
    for (const Ref<AgeInformationUI>& t : ageInformationUis)
        if (AgeInformationUI* tile = t.Get()) tile->Init(tile->age);
    DataController* data = DATA();
    const Timeline* timeline = CurrentTimeline();
    if (!data || !timeline) return;
    const int ages = static_cast<int>(timeline->ages.size());
    const int current = data->CurrentAge();
    const bool last = current >= ages - 1;
    if (ButtonStatus* evolve = evolveButton.Get()) evolve->GetGameObject()->SetActive(!last);
    // With limitedTimeline 3, travel is offered in timelines 0 to 2 and not in 3. In the last age
    // of timeline 3 neither button is shown.
    const bool travelShown = last && data->CurrentTimeline() < data->limitedTimeline;
    if (ButtonStatus* travel = travelToNextTimelineButton.Get()) {
        travel->GetGameObject()->SetActive(travelShown);
        travel->Init(data->CanGoToNextTimeline());
    }
    if (travelShown)
        if (Text* label = travelToNextTimelineText.Get())
            label->SetTerm(data->CanGoToNextTimeline() ? travelToNextTimelineLocalizedString1
                                                       : travelToNextTimelineLocalizedString2);
    // The last age has no successor, so reading ages[current + 1] below would run past the end.
    if (last) return;
    // An age carries the cost of reaching it: a player in age 1 pays the cost stored in age 2.
    const ItemStack& cost = timeline->ages[current + 1]->costToEvolve;
    const int64_t price = cost.CalculatedAmount();
    if (Text* t = priceToEvolveText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(price)));
    if (ButtonStatus* evolve = evolveButton.Get())
        evolve->Init(cost.item && cost.item->Quantity() >= price);
}

void EvolutionState::OnEvolve() {
    DataController* data = DATA();
    const Timeline* timeline = CurrentTimeline();
    if (!data || !timeline) return;
    const int current = data->CurrentAge();
    if (current + 1 >= static_cast<int>(timeline->ages.size())) return;
    // The cost is paid in its own item, the one the button's state compares with.
    const ItemStack& cost = timeline->ages[current + 1]->costToEvolve;
    Item* currency = cost.item ? cost.item : data->coin;
    const int64_t price = cost.CalculatedAmount();
    // Spend does not check the balance, so the comparison has to come first.
    if (!currency || currency->Quantity() < price) return;
    currency->Spend(price, nullptr, "on_evolution");
    // The view snaps to the age being left. It is not moved again, and the new age's tile lies
    // directly above.
    Focus(current);
    data->SetCurrentAge(current + 1);
    const Age* age = timeline->ages[current + 1];
    AgeInformationUI* tile = TileOf(age->id);
    // Without a tile the rewards are still granted, only without their flying icons.
    for (size_t i = 0; i < age->rewards.size(); ++i) {
        const ItemStack& reward = age->rewards[i];
        if (!reward.item) continue;
        Transform* from = nullptr;
        // The icons must be looked up before UpdateStatus below, which destroys them and creates
        // new ones. A reward without an icon is added with no start point.
        if (tile && i < tile->rewardObjects.size())
            if (RewardObject* icon = tile->rewardObjects[i].Get())
                from = icon->iconImage ? icon->iconImage->GetTransform() : icon->GetTransform();
        reward.item->Add(reward.CalculatedAmount(), from, nullptr, {}, "on_evolution");
    }
    // Needs the raised age and the finished payment, so that the tile turns to reached and the
    // button compares the next price with what is left.
    UpdateStatus();
    if (tile) {
        // The steps play one after another: the band grows to the new age, then the age icon
        // punches, then each reward icon. The reward icons are the ones UpdateStatus has just
        // created.
        Sequence show = Sequence::Create();
        if (Image* band = currentAgeBackground.Get())
            if (auto* rect = band->GetGameObject()->GetComponent<RectTransform>())
                show.Append(Tween::SizeDelta(
                    rect, {rect->SizeDelta().x, BackgroundHeightFor(age->id)}, kGrowSeconds));
        if (Image* image = tile->ageImage.Get())
            show.Append(
                Tween::PunchScale(image->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.5f, 7, 1));
        for (const Ref<RewardObject>& r : tile->rewardObjects)
            if (RewardObject* reward = r.Get())
                show.Append(
                    Tween::PunchScale(reward->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.5f, 7, 1));
        show.SetUpdate(true);
        Ref<AgeInformationUI> shining(tile);
        // Timed from the call, not from the sequence: it starts after 0.6 s and runs 1.2 s, so it
        // ends at 1.8 s, when the screen is unblocked.
        Tween::DelayedCall(kShineDelaySeconds, [shining] {
            if (AgeInformationUI* t = shining.Get())
                if (Image* image = t->ageImage.Get())
                    if (auto* shiny = image->GetGameObject()->GetComponent<UIShiny>())
                        shiny->Play(kShineSeconds);
        });
    }
    UIController* ui = UIC();
    if (ui && ui->blockScreenCanvas) ui->blockScreenCanvas->SetActive(true);
    Ref<EvolutionState> self(this);
    // The canvas is unblocked and the event sent even if this screen is gone by then; only the
    // account prompt needs the living state. Listeners of "OnEvolve" hear of the new age 1.8 s
    // after it was stored.
    Tween::DelayedCall(kBlockSeconds, [self] {
        UIController* ui = UIController::CachedInstance();
        if (ui && ui->blockScreenCanvas) ui->blockScreenCanvas->SetActive(false);
        EventBus::Emit("OnEvolve");
        if (EvolutionState* live = self.Get()) live->PromptForAccount();
    });
}

// Shows at most one popup, and none while offline or during a tutorial.
void EvolutionState::PromptForAccount() {
    if (!NetworkReachability::IsReachable()) return;
    if (TutorialController* tutorial = TutorialController::CachedInstance();
        tutorial && tutorial->tutorialShowing)
        return;
    PopupController* popups = POPUP();
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (!popups) return;
    // A signed-in player can only get the save-data prompt, even when it is not due. Everyone
    // else, including when there is no Firebase controller, can only get the sign-in prompt.
    if (firebase && firebase->IsSignedIn()) {
        if (popups->saveDataPromptPopup && SaveDataPromptPopup::ShowAgain())
            popups->ShowPopup(popups->saveDataPromptPopup.popup);
    } else if (popups->signInPromptPopup && SignInPromptPopup::ShowAgain()) {
        popups->ShowPopup(popups->signInPromptPopup.popup);
    }
}

void EvolutionState::OnTravelToNextTimeline() {
    DataController* data = DATA();
    const Timeline* timeline = CurrentTimeline();
    if (!data || !timeline) return;
    // The button is the only way here, but the rule is the screen's, not the button's.
    const bool lastAge = data->CurrentAge() >= static_cast<int>(timeline->ages.size()) - 1;
    if (!lastAge || !data->CanGoToNextTimeline() ||
        data->CurrentTimeline() >= data->limitedTimeline)
        return;
    // Raised before the scene is loaded, so that "Game" starts with the new timeline.
    data->SetCurrentTimeline(data->CurrentTimeline() + 1);
    if (SceneTransitionController* scenes = SceneTransitionController::Instance())
        scenes->LoadScene("Game");
}

void EvolutionState::ShowUserInforPopup() {
    if (PopupController* popups = POPUP(); popups && popups->userInforPopup.popup)
        popups->ShowPopup(popups->userInforPopup.popup);
}

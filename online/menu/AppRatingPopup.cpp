/*
 * Takes one star rating per opening of the popup and plays it out as a timed routine. OnActivated
 * resets the stars and starts the hint timer, a star's click goes through OnRating to Rate, and
 * Rate lights the stars, handles the first-time gift, opens the store for five stars and closes.
 * The routines and the click guard share rated_, while the stored FirstTimeRate value outlives the
 * popup.
 */
#include "online/menu/AppRatingPopup.h"

#include "core/data/DataController.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/store/KeyValueStore.h"
#include "online/menu/OnlineLinks.h"
#include "platform/browser/UrlOpener.h"
#include "progression/items/Item.h"

// True means a rating was already made; a missing key reads as 0 and so as not yet rated.
bool AppRatingPopup::RatingFirstTime() {
    return KeyValueStore::GetInt("FirstTimeRate", 0) == 1;
}

void AppRatingPopup::SetRatingFirstTime(bool value) {
    KeyValueStore::SetInt("FirstTimeRate", value ? 1 : 0);
}

void AppRatingPopup::OnCreated() {
    BigPopup::OnCreated();
    for (size_t i = 0; i < starButtons.size(); ++i) {
        Button* star = starButtons[i].Get();
        if (!star) continue;
        // The handler holds a Ref and looks it up at the click, so a click after the popup is gone
        // does nothing.
        Ref<AppRatingPopup> self(this);
        const int id = static_cast<int>(i);
        star->onClick.Add([self, id] {
            if (AppRatingPopup* live = self.Get()) live->OnRating(id);
        });
    }
}

void AppRatingPopup::LightStar(int index, bool lit) {
    if (index < 0 || index >= static_cast<int>(starButtons.size())) return;
    Button* star = starButtons[index].Get();
    if (!star) return;
    GameObject* o = star->GetGameObject();
    if (o->ChildCount() > 1) o->Child(1)->SetActive(lit);
}

void AppRatingPopup::OnActivated() {
    BigPopup::OnActivated();
    rated_ = false;
    if (GameObject* g = giftBadge.Get()) g->SetActive(!RatingFirstTime());
    if (GameObject* h = hand.Get()) h->SetActive(false);
    for (size_t i = 0; i < starButtons.size(); ++i) {
        if (Button* star = starButtons[i].Get()) star->interactable = true;
        LightStar(static_cast<int>(i), false);
    }
    StartRoutine(ShowHandLater());
}

Routine AppRatingPopup::ShowHandLater() {
    co_await WaitForSecondsRealtime(kHandDelaySeconds);
    // A rating made during the wait keeps the hand hidden.
    if (!rated_)
        if (GameObject* h = hand.Get()) h->SetActive(true);
}

void AppRatingPopup::OnRating(int starId) {
    if (isClosing || rated_ || starId < 0 || starId >= static_cast<int>(starButtons.size())) return;
    StartRoutine(Rate(starId));
}

Routine AppRatingPopup::Rate(int starId) {
    // Set before the first wait, so OnRating refuses a second press while the stars light up.
    rated_ = true;
    if (GameObject* h = hand.Get()) h->SetActive(false);
    for (const Ref<Button>& b : starButtons)
        if (Button* star = b.Get()) star->interactable = false;
    // Star id 2 lights stars 0, 1 and 2, 0.04 s apart.
    for (int i = 0; i <= starId; ++i) {
        LightStar(i, true);
        co_await WaitForSecondsRealtime(kStarStepSeconds);
    }
    co_await WaitForSecondsRealtime(kAfterStarsSeconds);
    if (!RatingFirstTime()) {
        if (DataController* data = DATA(); data && data->gem) {
            Transform* from = starButtons[starId] ? starButtons[starId]->GetTransform() : nullptr;
            data->gem->Add(kFirstRatingGems, from, nullptr, {}, kPlacement);
        }
        SetRatingFirstTime(true);
        EventBus::Emit("MenuNoticeChange");
    }
    if (starId == 4) DirectlyOpen();
    Close();
}

void AppRatingPopup::DirectlyOpen() {
    UrlOpener::Current().Open(OnlineLinks::Get().StorePageForThisApp());
}

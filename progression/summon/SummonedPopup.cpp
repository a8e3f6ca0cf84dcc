/*
 * Collects the views of one summon's cards and reveals them in order. The caller adds the cards
 * first, each view staying hidden, and then calls ShowCards, which starts the Reveal routine.
 * Reveal activates the views one after another and at its end sets isCanClosePopup, which Tick
 * needs before a tap can close the popup. Deactivation destroys the views and resets that flag for
 * the next summon.
 */
#include "progression/summon/SummonedPopup.h"

#include "core/audio/AudioController.h"
#include "core/modifiers/ModifierController.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "progression/cards/Card.h"
#include "progression/summon/CardObject.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/CardTierInfor.h"

void SummonedPopup::AddCardObject(Card* card) {
    const CardsFollowTier* group =
        card ? CardSystemController::Instance()->GetCardsFollowTier(card) : nullptr;
    Transform* parent = itemsObjectTransform.Get();
    // A null card ends here too, since it has no group.
    if (!group || !group->cardObjectTemplate || !parent) return;
    CardObject* view = Instantiate(group->cardObjectTemplate, parent->GetGameObject());
    view->Init(card);
    view->GetGameObject()->SetActive(false);
    cardObjects.emplace_back(view);
    if (group->vfx)
        if (Transform* vfxs = view->vfxsTransform.Get())
            Instantiate(*group->vfx, vfxs->GetGameObject());
}

void SummonedPopup::ShowCards() {
    ModifierController::Instance()->CheckModifierChanges();
    // A reveal still running is stopped first, so two routines never walk the same list.
    StopRoutine(revealRoutine_);
    revealRoutine_ = StartRoutine(Reveal());
}

Routine SummonedPopup::Reveal() {
    // The list is indexed and its size read again after each wait, because it may be cleared while
    // the routine is suspended.
    for (size_t i = 0; i < cardObjects.size(); ++i) {
        co_await WaitForSecondsRealtime(kCardInterval);
        CardObject* view = cardObjects[i].Get();
        if (!view) continue;
        view->GetGameObject()->SetActive(true);
        const CardsFollowTier* group =
            view->card ? CardSystemController::Instance()->GetCardsFollowTier(view->card) : nullptr;
        if (group && !group->sfx.empty()) {
            // The sound plays after this step has moved on, so the call keeps its own copy of the
            // clip name.
            std::string clip = group->sfx;
            Tween::DelayedCall(kSfxDelay, [clip] {
                if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
            }).SetTarget(view);
        }
        if (view->card && view->card->IsNew()) {
            // The flag is cleared at once, so a second copy of the same card later in this summon
            // gets neither the pulse nor the extra pause.
            view->card->SetIsNew(false);
            // The view can be destroyed before the delay or the first tween ends; the Ref is
            // checked again at each stage.
            Ref<CardObject> target(view);
            Tween::DelayedCall(kSfxDelay, [target] {
                CardObject* live = target.Get();
                if (!live) return;
                Transform* t = live->GetTransform();
                Tween::Scale(t, 1.2f, 0.2f).SetUpdate(true).OnComplete([target] {
                    if (CardObject* again = target.Get())
                        Tween::Scale(again->GetTransform(), 1.0f, 0.2f).SetUpdate(true);
                });
            }).SetTarget(view);
            co_await WaitForSecondsRealtime(kNewCardPause);
        }
    }
    // Ten cards with none new take 10 x 0.08 + 1.0 = 1.8 seconds until a tap closes; each new card
    // adds 0.3.
    co_await WaitForSecondsRealtime(kCloseDelay);
    isCanClosePopup = true;
}

void SummonedPopup::Close() {
    BigPopup::Close();
    TutorialController* tutorials = TutorialController::CachedInstance();
    if (!tutorials) return;
    auto offer = [](const Ref<Tutorial>& done, const Ref<Tutorial>& next) {
        const Tutorial* summon = done.Get();
        if (Tutorial* information = next.Get(); summon && information && summon->Completed())
            information->ShowTutorial();
    };
    offer(tutorials->summonTutorial, tutorials->checkCardInforTutorial);
    offer(tutorials->summonSkillCardTutorial, tutorials->checkSkillCardInforTutorial);
}

void SummonedPopup::Tick() {
    if (isCanClosePopup && Input::PointerDown()) {
        // Cleared before closing, so another tap cannot call Close a second time.
        isCanClosePopup = false;
        Close();
    }
}

void SummonedPopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    if (Transform* parent = itemsObjectTransform.Get())
        for (GameObject* child : parent->GetGameObject()->Children()) Destroy(child);
    cardObjects.clear();
    isCanClosePopup = false;
}

/*
 * Fills a card tile and plays the picked card's flight to the inventory button. A click on
 * pickButton runs whatever onClick holds at that moment, so the owner may set or replace it after
 * creation. SpawnCardIcon takes an icon from the pool, places it over the tile, waits, then moves
 * and shrinks it. The icon goes back to the pool on arrival, when the button gives a short punch.
 */
#include "cards/support/SupportCardUI.h"

#include "cards/support/SupportCard.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardIcon.h"
#include "cards/support/SupportCardInventoryBtn.h"
#include "core/ui/UIController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SupportCardUI::OnCreated() {
    CoreBehaviour::OnCreated();
    if (Button* button = pickButton.Get()) {
        Ref<SupportCardUI> self(this);
        button->onClick.Add([self] {
            if (SupportCardUI* tile = self.Get())
                if (tile->onClick) tile->onClick();
        });
    }
}

void SupportCardUI::Init(SupportCard* card) {
    supportCard = card;
    // A null card clears supportCard but leaves the picture and texts of the previous card in
    // place.
    if (!card) return;
    if (Image* icon = iconImage.Get()) icon->SetSprite(card->iconSprite);
    // The tiles' texts are made for these terms: they take them even when they show none yet.
    if (Text* name = cardNameText.Get()) name->SetTerm(card->cardNameLocalizedString);
    if (Text* infor = cardInforText.Get()) infor->SetTerm(card->cardInforLocalizedString);
}

void SupportCardUI::SpawnCardIcon(SupportCard* card) {
    UIController* ui = UIController::CachedInstance();
    if (!ui || !ui->supportCardIconUITemplate || !card) return;
    Transform* canvas = ui->itemIconUISpawnCanvas.Get();
    GameObject* spawned = ObjectPool::Spawn(ui->supportCardIconUITemplate->GetGameObject(),
                                            canvas ? canvas->GetGameObject() : nullptr);
    auto* icon = spawned ? spawned->GetComponent<SupportCardIcon>() : nullptr;
    if (!icon) return;
    icon->Init(card);
    Transform* iconTransform = icon->GetTransform();
    Image* from = iconImage.Get();
    iconTransform->SetPosition(from ? from->GetTransform()->Position()
                                    : GetTransform()->Position());
    // A pooled icon may come back at the 0.25 scale its last flight ended with, so full size is
    // set again.
    iconTransform->SetLocalScale({1, 1, 1});
    // The target is where the button is now.
    SupportCardController* cards = SupportCardController::CachedInstance();
    SupportCardInventoryBtn* button = cards ? cards->supportCardInventoryBtn.Get() : nullptr;
    Ref<Transform> target(button ? button->imgBtn.Get() : nullptr);
    // The end point is copied now, while the Ref is kept for the punch on arrival. Without a
    // button the icon stays over the tile and just shrinks.
    const Vector3 to = target ? target->Position() : iconTransform->Position();
    Ref<Transform> flying(iconTransform);
    Tween::DelayedCall(kIconFlightDelay, [flying, target, to] {
        Transform* t = flying.Get();
        if (!t) return;
        Tween::Scale(t, 0.25f, kIconFlightSeconds).SetUpdate(true);
        // Both objects are looked up again on arrival, 0.35 + 0.3 = 0.65 seconds after the pick,
        // because either may be gone by then.
        Tween::Move(t, to, kIconFlightSeconds).SetUpdate(true).OnComplete([flying, target] {
            if (Transform* done = flying.Get()) ObjectPool::Despawn(done->GetGameObject());
            if (Transform* img = target.Get()) {
                // A tween still running on the button is stopped first, so two icons landing close
                // together do not animate its scale at once.
                Tween::KillOf(img);
                Tween::PunchScale(img, {0.15f, 0.15f, 0.15f}, 0.3f, 10, 1).SetUpdate(true);
            }
        });
    });
}

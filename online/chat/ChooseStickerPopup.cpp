/*
 * Opens and closes the sticker picker with timed animations and sends the tapped sticker to the
 * chat. Open and Close start an animation and finish their work in delayed calls, which do nothing
 * if the picker is gone by then. canClose links them to Tick: it is true only while the picker is
 * fully open, so taps during either animation do not close it.
 */
#include "online/chat/ChooseStickerPopup.h"

#include "battle/BattleController.h"
#include "core/data/DataController.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "online/chat/RealtimeDatabaseController.h"

void ChooseStickerPopup::Open() {
    GetGameObject()->SetActive(true);
    // Stays disabled until Close's last delayed call, so this button cannot reopen the picker
    // while its deactivation is still pending.
    if (Button* b = button.Get()) b->interactable = false;
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnOpen");
    Ref<ChooseStickerPopup> self(this);
    Tween::DelayedCall(kOpenSeconds, [self] {
        ChooseStickerPopup* live = self.Get();
        if (!live) return;
        if (CanvasGroup* group = live->canvasGroup.Get())
            group->interactable = group->blocksRaycasts = true;
        live->canClose = true;
    });
}

void ChooseStickerPopup::Close() {
    // Cleared first, so that another tap outside during the closing animation does not start a
    // second close.
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnClose");
    Ref<ChooseStickerPopup> self(this);
    // Input goes off after 0.1 s, well before the object is deactivated at 0.383 s, so stickers
    // cannot be tapped for most of the fade-out.
    Tween::DelayedCall(kInputOffSeconds, [self] {
        ChooseStickerPopup* live = self.Get();
        if (!live) return;
        if (CanvasGroup* group = live->canvasGroup.Get())
            group->interactable = group->blocksRaycasts = false;
    });
    Tween::DelayedCall(kOpenSeconds, [self] {
        ChooseStickerPopup* live = self.Get();
        if (!live) return;
        live->GetGameObject()->SetActive(false);
        if (Button* b = live->button.Get()) b->interactable = true;
    });
}

void ChooseStickerPopup::Tick() {
    // A tap on a sticker sends it and keeps the picker open; a tap elsewhere closes it.
    if (!canClose || !Input::PointerDown()) return;
    // Walks up from the object under the pointer, so a hit on a sticker's child still counts as
    // inside. A tap that hits nothing skips the loop and closes the picker.
    for (GameObject* o = EventSystem::Raycast(Input::PointerPosition()); o; o = o->Parent())
        if (o == GetGameObject()) return;
    Close();
}

// Sends nothing without a chat controller. Missing player data gives the name "User"; a missing
// battle gives difficulty 0 with an empty text.
void ChooseStickerPopup::SendSticker(const std::string& stickerId) {
    DataController* data = DATA();
    BattleController* battle = BattleController::CachedInstance();
    if (RealtimeDatabaseController* chat = RealtimeDatabaseController::CachedInstance())
        chat->SendStickerToFirebase(data ? data->NickName() : "User", stickerId,
                                    battle ? battle->GetBattleDifficultyIndex() : 0,
                                    battle ? battle->GetDifficultyText() : "");
}

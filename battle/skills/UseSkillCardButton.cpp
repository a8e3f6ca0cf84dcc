/*
 * Runs a skill button from tap to cast to recharge. A tap either casts at once or arms the button,
 * and an armed button is then dragged by Tick, which casts on release if the card accepts the
 * spot. Either way a charge is spent before the cast, and AfterCast starts the countdown if none
 * is running. When the countdown ends it gives one charge back and starts again until the card's
 * stack is full. Armed state is kept in step through the controller's button list, so arming one
 * button disarms the other drag cards.
 */
#include "battle/skills/UseSkillCardButton.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleController.h"
#include "battle/skills/PreviewSkillObject.h"
#include "battle/skills/SkillCardController.h"
#include "cards/skill/SkillCard.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void Show(GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
void Show(Component* c, bool shown) {
    if (c) Show(c->GetGameObject(), shown);
}

// The battle's side lists themselves (cards read them; a side changes only through its own
// operations), or empty ones without a battle.
struct BattleLists {
    // The list is static because the references in this struct go on pointing at it after the call
    // returns.
    static const std::vector<Unit*>& None() {
        static const std::vector<Unit*> none;
        return none;
    }
    const std::vector<Unit*>& allies;
    const std::vector<Unit*>& enemies;
    BattleLists()
        : allies(BattleController::Instance() ? BattleController::Instance()->allies.Units()
                                              : None()),
          enemies(BattleController::Instance() ? BattleController::Instance()->enemies.Units()
                                               : None()) {}
};

const SkillCardButtons& Buttons() {
    static const SkillCardButtons none;
    SkillCardController* c = SkillCardController::Instance();
    return c ? c->useSkillCardButtons : none;
}
}  // namespace

void UseSkillCardButton::OnCreated() {
    if (Button* b = button.Get()) {
        // The click handler holds a Ref and not a plain pointer, so a click that arrives after the
        // button is destroyed does nothing.
        Ref<UseSkillCardButton> self(this);
        b->onClick.Add([self] {
            if (UseSkillCardButton* live = self.Get()) live->OnClickUseSkill();
        });
    }
}

void UseSkillCardButton::Init(const SkillCard* card) {
    skillCard = card;
    if (!card) return;
    if (Image* icon = iconImage.Get()) icon->SetSprite(card->iconSprite);
    if (Image* overlay = cooldownTimeImage.Get()) {
        overlay->SetSprite(card->iconSprite);
        overlay->fillAmount = 0;
    }
    Show(cooldownTimeImage.Get(), false);
    // This adds to stackAmount rather than setting it, so it relies on a fresh button that starts
    // at 0.
    UpdateStackAmount(card->StackAmount());
    canDrag = false;
    cooldownTime = card->CooldownTime();
    Show(cooldownTimeText.Get(), false);
    Show(skillSelectedObject.Get(), false);
    Show(unselectSkillObject.Get(), false);
}

// Takes a change, not a new total. The number shows only for cards that can hold more than one
// charge, and never at zero. The overlay is darker with no charge left (0.4) than with some (0.7),
// and the button stops being interactable at zero.
void UseSkillCardButton::UpdateStackAmount(int32_t amount) {
    stackAmount += amount;
    const bool many = skillCard && skillCard->StackAmount() > 1;
    if (Text* t = stackAmountText.Get()) {
        Show(t, stackAmount > 0 && many);
        t->SetText(Utilities::ConvertNumber(stackAmount));
    }
    if (Button* b = button.Get()) b->interactable = stackAmount > 0;
    if (Image* overlay = cooldownTimeImage.Get()) {
        const float g = stackAmount > 0 ? 0.7f : 0.4f;
        overlay->color = {g, g, g, 1};
    }
}

void UseSkillCardButton::OnClickUseSkill() {
    if (isDragging || stackAmount < 1 || !skillCard) return;
    BattleLists lists;
    // A refused tap costs nothing: the card's condition text is shown and no charge is spent.
    if (!skillCard->CanUseSkillCard(lists.allies, lists.enemies, Buttons())) {
        if (UIController* ui = UIController::Instance())
            ui->ShowNotificationBar(skillCard->conditionToUseLocalizedString);
        return;
    }
    switch (skillCard->useSkillCardType) {
        case UseSkillCardType::Click: {
            // The charge goes before the cast, so the button list handed to the card already shows
            // the lower count.
            UpdateStackAmount(-1);
            // The cast may end the battle and reload nothing yet; the button stays alive.
            Ref<UseSkillCardButton> self(this);
            skillCard->UseSkillCard(lists.allies, lists.enemies, Buttons());
            if (!self) return;
            AfterCast();
            CanDrag(false);
            break;
        }
        case UseSkillCardType::DragAndDrop:
            // A second tap on an armed button disarms it; the charge is spent only on an accepted
            // drop.
            CanDrag(!canDrag);
            break;
    }
}

void UseSkillCardButton::AfterCast() {
    // A running countdown is left alone, so missing charges are refilled one after another: with 3
    // charges and two quick casts, one charge returns after a full cooldown and the other after a
    // second one.
    if (IsCountingDown()) return;
    if (Image* overlay = cooldownTimeImage.Get()) overlay->fillAmount = 1;
    StartCountDownCooldownTime();
}

void UseSkillCardButton::CanDrag(bool active) {
    canDrag = active;
    if (SkillCardController* controller = SkillCardController::Instance()) {
        Show(controller->skillBackgroundCanvas.Get(), active);
        for (auto& ref : controller->useSkillCardButtons) {
            UseSkillCardButton* other = ref.Get();
            if (!other || other == this || !other->skillCard ||
                other->skillCard->useSkillCardType != UseSkillCardType::DragAndDrop)
                continue;
            other->canDrag = false;
            Show(other->skillSelectedObject.Get(), false);
            Show(other->unselectSkillObject.Get(), false);
        }
    }
    Show(skillSelectedObject.Get(), active);
    Show(unselectSkillObject.Get(), active);
}

// Walks from each hit up through its parents, so touching an icon or label inside a button counts
// as touching the button.
bool UseSkillCardButton::PointerOverControl() {
    for (GameObject* hit : EventSystem::RaycastAll(Input::PointerPosition()))
        for (GameObject* o = hit; o; o = o->Parent())
            if (auto* s = o->GetComponent<Selectable>(); s && s->IsActiveAndEnabled()) return true;
    return false;
}

Vector3 UseSkillCardButton::PointerWorldPosition() {
    Camera* camera = Camera::Main();
    Vector3 p = camera ? camera->ScreenToWorldPoint(Input::PointerPosition()) : Vector3{};
    p.z = 0;
    return p;
}

// A drag has three stages: a press away from all controls starts it and makes the preview, held
// frames move and recolour the preview, and the release ends it. The condition is asked again at
// the release point, so the colour last shown does not decide the cast.
void UseSkillCardButton::Tick() {
    if (!canDrag || !skillCard || EventSystem::Selected()) return;
    BattleController* battle = BattleController::Instance();
    BattleLists lists;
    const Vector3 p = PointerWorldPosition();
    if (!isDragging) {
        // A press on a control (this button, pause, another card) is the control's, not a drag.
        if (!Input::PointerDown() || PointerOverControl()) return;
        isDragging = true;
        if (const PreviewSkillObject* preview = skillCard->PreviewSkillObjectTemplate()) {
            Transform* parent = battle ? battle->vfxsTransform.Get() : nullptr;
            PreviewSkillObject* made =
                Instantiate(preview, parent ? parent->GetGameObject() : nullptr);
            if (made) {
                made->GetTransform()->SetPosition(p);
                made->GetTransform()->SetLocalScale(skillCard->Size());
                made->SetStatus(skillCard->DragCondition(lists.allies, lists.enemies, p));
                previewSkillObject.Reset(made);
            }
        }
        // A press and release within one frame still ends the drag.
        if (!Input::PointerUp()) return;
    }
    if (!Input::PointerUp()) {
        if (!Input::PointerHeld()) return;
        skillCard->OnDrag(lists.allies, lists.enemies, p);
        if (PreviewSkillObject* preview = previewSkillObject.Get()) {
            preview->GetTransform()->SetPosition(p);
            preview->SetStatus(skillCard->DragCondition(lists.allies, lists.enemies, p));
        }
        return;
    }
    skillCard->OnMouseUp(lists.allies, lists.enemies, p);
    if (PreviewSkillObject* preview = previewSkillObject.Get()) ::Destroy(preview->GetGameObject());
    previewSkillObject.Reset();
    // Every release disarms the button, accepted or not, so another drag needs a new tap.
    CanDrag(false);
    isDragging = false;
    // A refused drop ends here with its charge kept and no cooldown started.
    if (!skillCard->DragCondition(lists.allies, lists.enemies, p)) return;
    UpdateStackAmount(-1);
    Ref<UseSkillCardButton> self(this);
    skillCard->UseSkillCard(lists.allies, lists.enemies, Buttons(), p);
    if (self) AfterCast();
}

void UseSkillCardButton::StartCountDownCooldownTime() {
    // Any earlier countdown is stopped first, so that two routines never run down cooldownTime
    // together.
    StopCountDownCooldownTime();
    if (!IsActiveAndEnabled()) return;
    countdownCooldownTimeRoutine = StartRoutine(CountdownRoutine());
}

void UseSkillCardButton::StopCountDownCooldownTime() {
    if (countdownCooldownTimeRoutine.IsRunning()) StopRoutine(countdownCooldownTimeRoutine);
    countdownCooldownTimeRoutine.Reset();
    if (fillRoutine_.IsRunning()) StopRoutine(fillRoutine_);
    fillRoutine_.Reset();
}

void UseSkillCardButton::ShowSeconds() {
    if (Text* t = cooldownTimeText.Get())
        t->SetText(std::to_string(static_cast<int64_t>(std::ceil(cooldownTime))));
}

Routine UseSkillCardButton::CountdownRoutine() {
    Show(cooldownTimeText.Get(), true);
    ShowSeconds();
    Image* overlay = cooldownTimeImage.Get();
    Show(overlay, true);
    // The fill runs as its own routine because it moves every frame, while the number changes
    // about once a second.
    if (overlay) fillRoutine_ = StartRoutine(FillRoutine(overlay->fillAmount, cooldownTime));
    // Waits in steps of at most one second so that the number can change between them: a cooldown
    // of 2.5 waits 1, 1 and 0.5 seconds and shows 3, 2, 1 and then 0.
    while (cooldownTime > 0) {
        const float step = std::min(cooldownTime, 1.0f);
        co_await WaitForSeconds(step);
        cooldownTime -= step;
        ShowSeconds();
    }
    // The routine ends here: forget its handle before the end stops the countdown.
    countdownCooldownTimeRoutine.Reset();
    CountdownCooldownEnd();
}

Routine UseSkillCardButton::FillRoutine(float from, float duration) {
    double start = Time::GameTime();
    while (true) {
        // A duration of zero or less counts as finished, which avoids a division by zero and
        // empties the overlay at once.
        const float k =
            duration > 0 ? static_cast<float>((Time::GameTime() - start) / duration) : 1.0f;
        if (Image* overlay = cooldownTimeImage.Get())
            overlay->fillAmount = from + (0 - from) * std::min(1.0f, k);
        if (k >= 1) break;
        co_await NextFrame();
    }
    fillRoutine_.Reset();
}

void UseSkillCardButton::CountdownCooldownEnd() {
    StopCountDownCooldownTime();
    if (!skillCard) return;
    // The full cooldown is put back before the next countdown starts, since cooldownTime has been
    // run down to zero or below.
    cooldownTime = skillCard->CooldownTime();
    if (Image* overlay = cooldownTimeImage.Get()) overlay->fillAmount = 0;
    UpdateStackAmount(1);
    if (stackAmount < skillCard->StackAmount()) {
        if (Image* overlay = cooldownTimeImage.Get()) overlay->fillAmount = 1;
        StartCountDownCooldownTime();
    } else {
        Show(cooldownTimeImage.Get(), false);
        Show(cooldownTimeText.Get(), false);
    }
}

// The countdown is stopped, shortened and restarted, because the running fill still works with the
// old duration. With a 10-second cooldown and 6 left, a reduction of 2 leaves 4 and sets the fill
// to 0.4. A reduction of 6 or more ends the cooldown at once, and the excess is not carried over
// to the next charge.
void UseSkillCardButton::ReducedCooldownTime(float amount) {
    if (!IsCountingDown() || !skillCard) return;
    if (UIController* ui = UIController::Instance()) {
        Camera* camera = Camera::Main();
        auto center = Input::CanvasCenterOf(GetGameObject());
        Vector3 at = camera && center ? camera->ScreenToWorldPoint(*center) : Vector3{};
        at.y += 0.5f;
        at.z = 0;
        ui->ShowFloatingText(at, ui->reducedCooldownTimeFloatingTextTemplate,
                             "-" + Utilities::DefaultNumberText(amount) + "s");
    }
    StopCountDownCooldownTime();
    cooldownTime -= amount;
    if (cooldownTime <= 0) {
        CountdownCooldownEnd();
        return;
    }
    const float full = skillCard->CooldownTime();
    if (Image* overlay = cooldownTimeImage.Get())
        overlay->fillAmount = full > 0 ? cooldownTime / full : 0;
    StartCountDownCooldownTime();
}

void UseSkillCardButton::OnDeactivated() {
    StopCountDownCooldownTime();
}

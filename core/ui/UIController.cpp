/*
 * Plays feedback as tweens whose completion callbacks do the cleanup: a notification bar is
 * instantiated and destroyed, while flying icons and floating texts come from the object pool.
 * Both icon calls and the currency flight end in FlyIcons, which carries the caller's action to
 * the landing. The callbacks run after the call has returned, so they hold Refs and check them
 * before use.
 */
#include "core/ui/UIController.h"

#include "battle/BattleController.h"
#include "core/screens/GameStateController.h"
#include "core/screens/State.h"
#include "core/ui/FloatingText.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/items/Item.h"
#include "progression/items/Resource.h"

void UIController::ShowNotificationBar(const std::string& term,
                                       const std::vector<LocalizedParameterValue>& parameters) {
    // Recorded before the template is checked, so a request that cannot be drawn still counts and
    // can be read back.
    lastNotification_.localizedString = term;
    lastNotification_.localizedParameterValues = parameters;
    ++notificationCount_;

    Transform* parent = notificationParentUI.Get();
    if (!notificationBarTemplate || !parent) {
        Log::Warning("UIController: no notification bar to show '{}' on", term);
        return;
    }
    GameObject* bar = Instantiate(*notificationBarTemplate, parent->GetGameObject());
    Transform* t = bar->GetTransform();
    if (Transform* start = startNotificationBarTransform.Get()) t->SetPosition(start->Position());

    GameObject* first = bar->ChildCount() > 0 ? bar->Child(0) : nullptr;
    if (Text* text = first ? first->GetComponent<Text>() : nullptr) {
        if (!parameters.empty()) {
            LocalizedTextInfor info(term);
            info.localizedParameterValues = parameters;
            Utilities::SetLocalizedText(text, info);
        } else {
            Utilities::SetLocalizedText(text, term);
        }
    } else {
        Log::Warning("UIController: the notification bar's first child has no text");
    }

    Ref<GameObject> barRef(bar);
    Sequence sequence = Sequence::Create();
    Transform* end = endNotificationBarTransform.Get();
    // Without an end point the bar moves to where it already is, which keeps the 0.9 s before the
    // fade. The interval below does the same for a bar without a canvas group: both ways last 1.4
    // s.
    sequence.Append(Tween::Move(t, end ? end->Position() : t->Position(), kBarSlideSeconds));
    if (auto* group = bar->GetComponent<CanvasGroup>())
        sequence.Append(Tween::Fade(group, 0, kBarFadeSeconds));
    else
        sequence.AppendInterval(kBarFadeSeconds);
    sequence.SetUpdate(true).OnComplete([barRef] {
        if (GameObject* b = barRef.Get()) Destroy(b);
    });
}

void UIController::SpawnIcon(const Item* item, Transform* startPos, Transform* endPos,
                             Transform* textScale, int64_t numberIconSpawn,
                             std::function<void()> completeAction) {
    FlyIcons(item, startPos, endPos, textScale, numberIconSpawn, std::move(completeAction), 0.3f,
             0.7f);
}

void UIController::SpawnIconSlow(const Item* item, Transform* startPos, Transform* endPos,
                                 Transform* textScale, int64_t numberIconSpawn,
                                 std::function<void()> completeAction) {
    FlyIcons(item, startPos, endPos, textScale, numberIconSpawn, std::move(completeAction), 0.7f,
             0.85f);
}

// The early exits differ: a count of 0 or less, or a missing start or end, drops `completeAction`,
// while a missing template or canvas runs it at once.
void UIController::FlyIcons(const Item* item, Transform* startPos, Transform* endPos,
                            Transform* textScale, int64_t count,
                            std::function<void()> completeAction, float firstLegMin,
                            float firstLegMax) {
    if (count <= 0) return;
    if (!startPos || !endPos) {
        Log::Error("UIController: flying icons need a start and an end");
        return;
    }
    Transform* spawnCanvas = itemIconUISpawnCanvas.Get();
    if (!itemIconUITemplate || !spawnCanvas) {
        // Nothing to draw them with: the arrival still happens, so that no caller waits.
        Log::Warning("UIController: no flying icon template; skipping the flight");
        if (completeAction) completeAction();
        return;
    }
    // Both positions are read once, so a target that moves during the flight is not followed.
    const Vector3 start = startPos->Position();
    const Vector3 end = endPos->Position();
    Ref<Transform> punched(textScale);
    // One shared copy of the action serves the callbacks of all the icons, whatever it captures.
    auto complete = std::make_shared<std::function<void()>>(std::move(completeAction));
    for (int64_t i = 0; i < count; ++i) {
        GameObject* icon =
            ObjectPool::Spawn(itemIconUITemplate, spawnCanvas->GetGameObject(), start);
        if (!icon) continue;
        if (auto* image = icon->GetComponent<Image>(); image && item)
            image->SetSprite(item->iconSprite);
        float dx = Random::Range(-kIconScatter, kIconScatter);
        float dy = Random::Range(-kIconScatter, kIconScatter);
        float firstLeg = Random::Range(firstLegMin, firstLegMax);
        // Random legs mean that the last-spawned icon need not land last. With first legs of 0.3
        // to 0.7 s a flight takes 0.6 to 1.4 s, so the action can run while other icons are still
        // in the air.
        float secondLeg = Random::Range(0.3f, 0.7f);
        Transform* t = icon->GetTransform();
        Ref<GameObject> iconRef(icon);
        const bool last = i == count - 1;
        Sequence::Create()
            .Append(Tween::Move(t, {start.x + dx, start.y + dy, start.z}, firstLeg))
            .Append(Tween::Move(t, end, secondLeg))
            .SetUpdate(true)
            .OnComplete([iconRef, punched, complete, last] {
                if (GameObject* o = iconRef.Get()) ObjectPool::Despawn(o);
                if (Transform* p = punched.Get()) {
                    // Icons land close together, so a punch may still be running. It is killed and
                    // the scale set back to 1 before the next one; otherwise the new punch would
                    // start from a half-scaled label and the error would add up.
                    Tween::KillOf(p);
                    p->SetLocalScale({1, 1, 1});
                    Tween::PunchScale(p, {0.15f, 0.15f, 0.15f}, 0.3f, 10, 1).SetUpdate(true);
                }
                if (last && *complete) (*complete)();
            });
    }
}

void UIController::SpawnResourceIcon(const Resource* resource, Transform* startPos,
                                     Transform* endPos, std::function<void()> completeAction) {
    if (!resource || !startPos) return;
    ItemQuantityBar* counter = endPos ? endPos->GetGameObject()->GetComponent<ItemQuantityBar>()
                                      : FindCurrentScreenBar(resource);
    Transform* target = endPos;
    Transform* punched = endPos;
    // A counter replaces `endPos` for both roles: icons aim at its icon and its text is punched. A
    // counter without an icon leaves no target and ends the call, while one without a text only
    // loses the punch.
    if (counter) {
        GameObject* icon = counter->icon.Get();
        Text* text = counter->quantityText.Get();
        target = icon ? icon->GetTransform() : nullptr;
        punched = text ? text->GetTransform() : nullptr;
    }
    if (!target) return;
    Ref<ItemQuantityBar> counterRef(counter);
    // The action runs before the refresh, so an amount it grants is already in the number written.
    // The counter may be destroyed during the flight, hence the Ref.
    SpawnIcon(resource, startPos, target, punched, kResourceIconCount,
              [completeAction = std::move(completeAction), counterRef] {
                  if (completeAction) completeAction();
                  if (ItemQuantityBar* c = counterRef.Get()) c->UpdateText();
              });
}

FloatingText* UIController::ShowFloatingText(Transform* spawnPos,
                                             const FloatingText* floatingTextTemplate,
                                             const std::string& valueString) {
    if (!spawnPos) {
        Log::Error("UIController: a floating text needs a place to show");
        return nullptr;
    }
    return ShowFloatingText(spawnPos->Position(), floatingTextTemplate, valueString);
}

FloatingText* UIController::ShowFloatingText(Vector3 position,
                                             const FloatingText* floatingTextTemplate,
                                             const std::string& valueString) {
    if (!floatingTextTemplate || !floatingTextTemplate->GetGameObject()) {
        Log::Error("UIController: no floating text template");
        return nullptr;
    }
    // Without an effects transform the text is spawned with no parent.
    Transform* vfxs = BATTLE()->vfxsTransform.Get();
    GameObject* o = ObjectPool::Spawn(floatingTextTemplate->GetGameObject(),
                                      vfxs ? vfxs->GetGameObject() : nullptr, position);
    auto* text = o ? o->GetComponent<FloatingText>() : nullptr;
    if (!text) return nullptr;
    if (Text* value = text->valueText.Get(); value && !valueString.empty())
        value->SetText(valueString);
    return text;
}

ItemQuantityBar* UIController::FindCurrentScreenBar(const Item* item) {
    if (!item) return nullptr;
    // When a screen controller exists its answer is final: no current screen, or no matching bar
    // on it, gives null and does not fall back to the shown bars.
    if (GameStateController* states = GameStateController::CachedInstance()) {
        State* current = states->currentState.Get();
        if (!current) return nullptr;
        for (const Ref<ItemQuantityBar>& bar : current->itemQuantityBars)
            if (bar && bar->item == item) return bar.Get();
        return nullptr;
    }
    // Without the screens (tools, a scene of its own) the bars shown are the ones to refresh.
    for (ItemQuantityBar* bar : ItemQuantityBar::ShownBars())
        if (bar->item == item) return bar;
    return nullptr;
}

// The returned pointer stays valid as the list grows, because the vector moves only its shared
// pointers and not the objects. A null root is not stored.
const GameObject* UIController::AdoptTemplate(std::unique_ptr<GameObject> root) {
    if (!root) return nullptr;
    ownedTemplates_.push_back(std::shared_ptr<GameObject>(std::move(root)));
    return ownedTemplates_.back().get();
}

// Plain on and off with no count: after two calls with true, a single false unblocks the screen.
// Without a controller or a blocker it does nothing.
void UIController::SetScreenBlocked(bool blocked) {
    if (UIController* ui = CachedInstance())
        if (GameObject* block = ui->blockScreenCanvas.Get()) block->SetActive(blocked);
}

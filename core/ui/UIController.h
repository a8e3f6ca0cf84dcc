// Short visual feedback of the main scene: the sliding notification bar, item icons that fly
// from where a reward shows up to the counter that receives it, and floating texts over the
// battle. All of it runs on unscaled time, so it plays while a popup or a tutorial has paused
// the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "core/utilities/LocalizedTextInfor.h"
#include "engine/math/Vector.h"

class Button;
class FloatingText;
class Item;
class ItemQuantityBar;
class Resource;
class SupportCardIcon;
class Transform;

// A screen's switch button and the panel it shows.
struct StatePanel {
    Ref<Button> changeStateButton;
    Ref<GameObject> panel;
};

class UIController : public Singleton<UIController> {
public:
    static constexpr float kBarSlideSeconds = 0.9f;
    static constexpr float kBarFadeSeconds = 0.5f;
    static constexpr float kIconScatter = 110;
    static constexpr int64_t kResourceIconCount = 15;

    Ref<GameObject> mainCanvas;
    // An input blocker screens show while an animation must not be interrupted.
    Ref<GameObject> blockScreenCanvas;
    // The bottom bar of the screens; battle flows hide it.
    Ref<GameObject> bottomUI;
    // A canvas group whose first child carries the localized text.
    const GameObject* notificationBarTemplate = nullptr;
    // One flying icon: an image.
    const GameObject* itemIconUITemplate = nullptr;
    const SupportCardIcon* supportCardIconUITemplate = nullptr;
    Ref<Transform> itemIconUISpawnCanvas;
    Ref<Transform> notificationParentUI;
    Ref<Transform> startNotificationBarTransform;
    Ref<Transform> endNotificationBarTransform;
    const FloatingText* critFloatingTextTemplate = nullptr;
    const FloatingText* dodgeFloatingTextTemplate = nullptr;
    const FloatingText* coinFloatingTextTemplate = nullptr;
    const FloatingText* gemFloatingTextTemplate = nullptr;
    const FloatingText* foodFloatingTextTemplate = nullptr;
    const FloatingText* reducedCooldownTimeFloatingTextTemplate = nullptr;

    // Slides a bar with the term (its parameters filled when a list is given) from the start
    // point to the end point in 0.9 s, fades it out in 0.5 s and destroys it. Each call makes
    // its own bar.
    // Shows or hides the input blocker of the current screens, when there is one.
    static void SetScreenBlocked(bool blocked);

    void ShowNotificationBar(const std::string& term,
                             const std::vector<LocalizedParameterValue>& parameters = {});
    // The last notification asked for, and how many were, for screens and tests to read.
    const LocalizedTextInfor& LastNotification() const { return lastNotification_; }
    int NotificationCount() const { return notificationCount_; }

    // Flies `numberIconSpawn` icons of the item from `startPos` to where `endPos` is now: a
    // scatter to a random point within 110 units in 0.3 to 0.7 s, then to the end in 0.3 to
    // 0.7 s. Each arrival punches `textScale` (when set); `completeAction` runs when the
    // last-spawned icon lands. A count of 0 or less spawns nothing and runs nothing.
    void SpawnIcon(const Item* item, Transform* startPos, Transform* endPos, Transform* textScale,
                   int64_t numberIconSpawn, std::function<void()> completeAction = {});
    // The same with a slower scatter (0.7 to 0.85 s), for items granted at once.
    void SpawnIconSlow(const Item* item, Transform* startPos, Transform* endPos,
                       Transform* textScale, int64_t numberIconSpawn,
                       std::function<void()> completeAction = {});
    // Flies 15 icons of a currency to its counter: the quantity bar on `endPos`, else the
    // current screen's bar of that currency; without a bar, to `endPos` itself. Then runs
    // `completeAction` and refreshes the counter. Nothing flies, and nothing runs, without a
    // target.
    void SpawnResourceIcon(const Resource* resource, Transform* startPos, Transform* endPos,
                           std::function<void()> completeAction = {});

    // A floating text from the pool at `spawnPos`'s world position (or at `position`) under
    // the battle's effects; a non-empty `valueString` replaces the template's text.
    FloatingText* ShowFloatingText(Transform* spawnPos, const FloatingText* floatingTextTemplate,
                                   const std::string& valueString);
    FloatingText* ShowFloatingText(Vector3 position, const FloatingText* floatingTextTemplate,
                                   const std::string& valueString);

    // The first quantity bar of the current screen that counts `item`, or null. Without a
    // screen controller in the scene, the first such bar shown.
    static ItemQuantityBar* FindCurrentScreenBar(const Item* item);

    // Keeps a template built by code alive as long as this controller.
    const GameObject* AdoptTemplate(std::unique_ptr<GameObject> root);

private:
    void FlyIcons(const Item* item, Transform* startPos, Transform* endPos, Transform* textScale,
                  int64_t count, std::function<void()> completeAction, float firstLegMin,
                  float firstLegMax);

    LocalizedTextInfor lastNotification_;
    int notificationCount_ = 0;
    std::vector<std::shared_ptr<GameObject>> ownedTemplates_;
};

// What the in-house ad views share: their templates (built by code: a backdrop, the media,
// a countdown ring, close and install controls), button wiring, picture loading and the
// click-through.
#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"
#include "sdk/TovraAdsData.h"

class GameObject;

class TovraAdViews {
public:
    // Drawn above every screen of the scene it shows in.
    static constexpr int kSortingOrder = 900;

    static std::shared_ptr<GameObject> VideoTemplate(bool landscape);
    static std::shared_ptr<GameObject> InterstitialTemplate(bool landscape);
    // An icon widget ("TovraAdsIcon") under `parent`, at `position` on its canvas.
    static GameObject* CreateIcon(GameObject* parent, Vector2 position);

    // Adds `onClick` to the button on the object (none: nothing).
    static void Wire(GameObject* button, std::function<void()> onClick);
    // The creative's file as a picture; null (logged) when it is gone or does not decode.
    static std::shared_ptr<Texture2D> LoadPicture(const TovraAdsData& creative);
    // The click event and the link, through the in-house controller when there is one.
    static void OpenClickThrough(const TovraAdsData& creative);
};

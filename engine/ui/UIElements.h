// What the per-frame UI passes (layout, hit-testing, drawing) need to know about an object's
// components, found once and kept until the object's components change. Type checks across the
// component classes are the bulk of a walk over thousands of elements otherwise.
#pragma once

#include <cstdint>
#include <vector>

class Behaviour;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class ICanvasElement;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Slider;

struct UIElementInfo {
    RectTransform* rect = nullptr;
    std::vector<CanvasGroup*> groups;
    RectMask2D* mask = nullptr;
    Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* layoutElement = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Slider* slider = nullptr;
    // Components refreshed in the layout pass, with the behaviour each one is.
    std::vector<std::pair<ICanvasElement*, Behaviour*>> canvasElements;
};

class UIElements {
public:
    // The object's UI components (enabled or not: callers check what they need).
    static const UIElementInfo& Of(const GameObject* object);
    static void Clear();
};

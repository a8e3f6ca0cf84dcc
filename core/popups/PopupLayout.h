// The look shared by the game's popups, built by code: the persistent popup canvas, and big
// and mini popup templates (backdrop, panel, title, close button, animator) that each popup
// class fills with its own content.
#pragma once

#include <memory>
#include <string>

#include "core/popups/BigPopup.h"
#include "core/popups/MiniPopup.h"
#include "engine/math/Vector.h"

class Button;
class GameObject;
class PopupController;
class Text;

class PopupLayout {
public:
    // Above the screens and the screen blocker, below the feedback layer and the scene fade.
    static constexpr int kPopupCanvasOrder = 100;

    // Makes the popup canvas under the controller's object and sets `popupCanvas`.
    static void CreatePopupCanvas(PopupController* controller);

    struct BigParts {
        std::unique_ptr<GameObject> root;
        BigPopup* popup = nullptr;
        GameObject* background = nullptr;
        GameObject* panel = nullptr;
        Text* title = nullptr;
        Button* closeButton = nullptr;
    };
    struct MiniParts {
        std::unique_ptr<GameObject> root;
        MiniPopup* popup = nullptr;
        GameObject* panel = nullptr;
        Text* text = nullptr;
    };

    // A big popup template of class T: "Background" (a full-screen backdrop that takes the
    // touches meant for what is under it), "Panel" with "Title" (the term) and "CloseButton".
    template <class T>
    static BigParts MakeBigPopup(const std::string& name, const std::string& titleTerm,
                                 Vector2 panelSize = {900, 1100}) {
        BigParts parts = BigRoot(name);
        parts.popup = parts.root->AddComponent<T>();
        FinishBig(parts, titleTerm, panelSize);
        return parts;
    }
    // A mini popup template of class T: a small "Panel" with a "Text" (the term) at `position`
    // (anchored, from the canvas centre).
    template <class T>
    static MiniParts MakeMiniPopup(const std::string& name, const std::string& textTerm,
                                   Vector2 position = {}, Vector2 panelSize = {520, 240}) {
        MiniParts parts = MiniRoot(name);
        parts.popup = parts.root->AddComponent<T>();
        FinishMini(parts, textTerm, position, panelSize);
        return parts;
    }

private:
    static BigParts BigRoot(const std::string& name);
    static void FinishBig(BigParts& parts, const std::string& titleTerm, Vector2 panelSize);
    static MiniParts MiniRoot(const std::string& name);
    static void FinishMini(MiniParts& parts, const std::string& textTerm, Vector2 position,
                           Vector2 panelSize);
};

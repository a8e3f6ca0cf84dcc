// Builds the world chat's pieces on the home screen: the "OnlineChatButton", the preview with
// its ping, the panel with its bubble templates and the sticker picker, and the sticker
// registry; and hands them to the battle screen and the navigation bar.
#pragma once

class BattleState;
class NewMessageNotifier;
class GameStateController;
class Scene;

class ChatLayout {
public:
    // The notifier is handed over as placed: lookups do not see a scene still being built.
    static void Build(Scene& scene, BattleState* home, GameStateController* states,
                      NewMessageNotifier* notifier);
};

// The named actions the tutorials' steps call into the battle, the shop and the support cards.
#pragma once

class TutorialSteps {
public:
    // Registers the tutorials' own actions and the game's; before the tutorials' content loads.
    static void Register();
};

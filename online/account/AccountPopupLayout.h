// Builds the account popups' templates (sign-in, prompts, restore, no save, conflict,
// sign-out, deletion) and sets their fields on the popup controller.
#pragma once

class PopupController;

class AccountPopupLayout {
public:
    static void Build(PopupController* popups);
};

// Account deletion, confirmed by typing "CONFIRM" exactly: the cloud save is removed first,
// then the player is signed out and the local save emptied, then the game reloads. Anything
// else typed shows a notification and deletes nothing.
#pragma once

#include <string>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

class DeleteAccountPopup : public BigPopup {
public:
    static constexpr const char* DELETE_KEYWORD = "CONFIRM";
    Ref<InputField> deleteKeywordInputField;
    std::string nullNameNotificationLocalizedString = "Account/DeleteKeywordWrong";
    Ref<Button> yesButton;
    Ref<Button> noButton;

    void OnClickYes();

protected:
    void OnCreated() override;
};

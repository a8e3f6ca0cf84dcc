// The rename: free the first time, then for the button's gem price. The name is checked
// (trimmed, 1 to 16 characters, no control characters, banned words masked); a name that
// cannot be one changes nothing. A signed-in player's new name is sent to the profile.
#pragma once

#include <optional>
#include <string>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"

class ChangeNicknameWithGemButton;

class ChangeNicknamePopup : public BigPopup {
public:
    static constexpr const char* kPlacement = "change_nickname_with_gem";

    Ref<InputField> nickNameInputField;
    std::string nullNameNotificationLocalizedString = "Profile/NameInvalid";
    Ref<Button> freeChangeButton;
    Ref<ChangeNicknameWithGemButton> changeByGemsButton;
    Ref<CanvasGroup> canvasGroup;

    // "FirstTimeChangeNickName" holds 1: the free rename has been used.
    static bool ChangeNickNameFirstTime();
    static void SetChangeNickNameFirstTime(bool value);

    void OnChangeNickname();
    void OnChangeNicknameWithGem();

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    // The checked name, or nothing after the notification.
    std::optional<std::string> CheckedName() const;
    void Rename(const std::string& name);
};

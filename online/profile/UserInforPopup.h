// The player's profile: the difficulty reached, the uid (copyable), the stat bonuses and the
// nickname with its rename button. Signed out, both read "..." and both buttons are off.
#pragma once

#include <vector>

#include "core/popups/BigPopup.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/profile/CardStatModifierText.h"

class UserInforPopup : public BigPopup {
public:
    Ref<Text> battleIdText;
    Ref<ButtonStatus> copyUidTextButton;
    Ref<ButtonStatus> changeNicknameButton;
    Ref<Button> changeAvatarButton;
    Ref<Text> uidText;
    Ref<Text> nickNameText;
    std::vector<CardStatModifierText> modifierTexts;

    void CopyUidText();
    void ShowChageNickNamePopUp();
    void ShowChangeAvatarPopup();
    // The texts and buttons as the player is now (also after a rename).
    void Refresh();

protected:
    void OnCreated() override;
    void OnActivated() override;
};

// The avatar choice: not yet offered; every avatar says it is coming soon.
#pragma once

#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class ChangeAvatarPopup : public BigPopup {
public:
    std::string comimgSoonNotificationLocalizedString = "Profile/ComingSoon";
    std::vector<Ref<Button>> avatarButtons;

    void OnShowComingSoonNotification();

protected:
    void OnCreated() override;
};

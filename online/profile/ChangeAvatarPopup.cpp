/*
 * Binds every avatar button to the same handler, which shows the coming-soon notification and
 * changes no avatar; without a UI controller nothing appears.
 */
#include "online/profile/ChangeAvatarPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/ui/UIController.h"

void ChangeAvatarPopup::OnCreated() {
    BigPopup::OnCreated();
    for (const Ref<Button>& b : avatarButtons)
        BindClick(b, this, &ChangeAvatarPopup::OnShowComingSoonNotification);
}

void ChangeAvatarPopup::OnShowComingSoonNotification() {
    if (UIController* ui = UIController::CachedInstance())
        ui->ShowNotificationBar(comimgSoonNotificationLocalizedString);
}

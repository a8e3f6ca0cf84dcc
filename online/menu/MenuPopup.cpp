/*
 * Refreshes the menu's badges each time the popup is activated and forwards its buttons to the
 * popup controller. HaveNotice and OnActivated draw on the same three sources, so a new kind of
 * notice has to be added to both. Closing is held back until the opening time has passed.
 */
#include "online/menu/MenuPopup.h"

#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "online/mail/MailBoxPopup.h"
#include "online/mail/MailRules.h"
#include "online/menu/AppRatingPopup.h"
#include "online/menu/NewVersionPopup.h"
#include "online/settings/SettingPopup.h"

namespace {
// Asks the controller's own news popup; without a controller or that popup the news counts as
// viewed, so no badge lights up.
bool AllNewsViewed() {
    PopupController* popups = PopupController::Instance();
    const NewVersionPopup* news = popups ? popups->newVersionPopup.Get() : nullptr;
    return !news || news->AllNoticesViewed();
}
}  // namespace

bool MenuPopup::HaveNotice() const {
    return MailRules::ClaimableCount() > 0 || !AppRatingPopup::RatingFirstTime() ||
           !AllNewsViewed();
}

void MenuPopup::OnActivated() {
    BigPopup::OnActivated();
    if (GameObject* icon = newVersionNoticeIcon.Get()) icon->SetActive(!AllNewsViewed());
    if (GameObject* icon = ratingNoticeIcon.Get())
        icon->SetActive(!AppRatingPopup::RatingFirstTime());
    const int count = MailRules::ClaimableCount();
    if (Text* text = mailAmountText.Get()) {
        // The number's parent is the badge, so a count of 0 hides both together.
        if (Transform* badge = text->GetTransform()->Parent())
            badge->GetGameObject()->SetActive(count > 0);
        text->SetText(Utilities::ConvertNumber(count));
    }
    if (Button* close = closeButton.Get()) {
        close->interactable = false;
        StartRoutine(EnableCloseAfterOpening());
    }
}

Routine MenuPopup::EnableCloseAfterOpening() {
    co_await WaitForSecondsRealtime(kOpenSeconds);
    // The button is looked up again because it may be gone after the wait.
    if (Button* close = closeButton.Get()) close->interactable = true;
}

void MenuPopup::ShowSettingPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->settingPopup);
}

void MenuPopup::ShowRatingPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->appRatingPopup);
}

void MenuPopup::ShowMailBoxPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->mailBoxPopup);
}

void MenuPopup::ShowNewVersionPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->newVersionPopup);
}

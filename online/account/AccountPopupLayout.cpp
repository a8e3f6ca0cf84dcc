/*
 * Builds the eight account popups in code and registers them with the popup controller. Each block
 * in Build makes a frame, fills its panel with texts and buttons, stores those widgets in the
 * popup's own fields, and finally hands the finished root over as a template. The helpers above
 * Build keep button size, message style and the toggle alike across popups. No click handling is
 * attached here beyond the ButtonPress component.
 */
#include "online/account/AccountPopupLayout.h"

#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/widgets/ButtonPress.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "online/account/CloudSaveConflictPopup.h"
#include "online/account/DeleteAccountPopup.h"
#include "online/account/NoDataSavedPopup.h"
#include "online/account/RestoreSaveDataPopup.h"
#include "online/account/SaveDataPromptPopup.h"
#include "online/account/SignInPopup.h"
#include "online/account/SignInPromptPopup.h"
#include "online/account/SignOutPopup.h"

using namespace UiBuild;

namespace {

// Buttons are 130 high and the callers place them 150 or 160 apart, which leaves gaps of 20 or 30.
// A smaller step than 130 would make them overlap.
Button* PanelButton(GameObject* panel, const std::string& name, Vector2 position,
                    const std::string& sprite, const std::string& term) {
    Button* b = MakeButton(name, panel, {600, 130}, position, sprite, term, 44);
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

// The default position serves the panels that are 800 or 900 high; the taller ones pass a higher
// place of their own.
void Message(GameObject* panel, const std::string& term, Vector2 position = {0, 170}) {
    Label("Message", panel, {800, 260}, position, term, 42);
}

// Builds the row but stores it nowhere: the caller has to put the returned toggle into its popup's
// field.
Toggle* DontShowAgain(GameObject* panel, Vector2 position) {
    GameObject* row = Box("DontShowAgainToggle", panel, {600, 90}, position);
    auto* toggle = row->AddComponent<Toggle>();
    GameObject* box = Box("Box", row, {70, 70}, {-250, 0});
    AddImage(box, "panel");
    // Finds the image added on the line before, so the two lines must stay in this order.
    toggle->targetGraphic.Reset(box->GetComponent<Image>());
    GameObject* mark = Box("Checkmark", box, {60, 60});
    toggle->graphic.Reset(AddImage(mark, "checkmark", false));
    Label("Label", row, {480, 80}, {50, 0}, "Account/DontShowAgain", 36);
    // The starting state is set without a change notification, so building the row does not look
    // like a choice by the player.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// A template because it fills fields of the same names in two popup types. The buttons go down in
// steps of 160: a top of 40 puts them at 40, -120 and -280.
template <class T>
void AddProviderButtons(T* popup, GameObject* panel, float top) {
    popup->signInWithGoogleButton.Reset(PanelButton(panel, "SignInWithGoogleButton", {0, top},
                                                    "button", "Account/SignInWithGoogle"));
    popup->signInWithFacebookButton.Reset(PanelButton(
        panel, "SignInWithFacebookButton", {0, top - 160}, "button", "Account/SignInWithFacebook"));
    popup->signInWithAppleButton.Reset(PanelButton(panel, "SignInWithAppleButton", {0, top - 320},
                                                   "button", "Account/SignInWithApple"));
}

}  // namespace

void AccountPopupLayout::Build(PopupController* popups) {
    if (!popups) return;
    {
        // Each popup has its own scope, so `parts` and `popup` can be reused, and a moved-from
        // `parts` cannot slip into the next block.
        auto parts = PopupLayout::MakeBigPopup<SignInPopup>("SignInPopup", "Account/SignInTitle",
                                                            {900, 1000});
        // The cast relies on MakeBigPopup having been given the same type, so the two must be
        // changed together.
        auto* popup = static_cast<SignInPopup*>(parts.popup);
        Message(parts.panel, "Account/SignInText", {0, 240});
        AddProviderButtons(popup, parts.panel, 40);
        // Comes last in the block because it gives the root away; the panel is filled and the
        // fields are set before that.
        popups->signInPopup.Set(popups->AdoptTemplate<SignInPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<SignInPromptPopup>(
            "SignInPromptPopup", "Account/SignInTitle", {900, 1100});
        auto* popup = static_cast<SignInPromptPopup*>(parts.popup);
        Message(parts.panel, "Account/SignInPromptText", {0, 300});
        AddProviderButtons(popup, parts.panel, 110);
        // With a top of 110 the last provider button is centred at -210 and ends at -275. The row,
        // 90 high around -390, starts at -345, clear of it.
        popup->dontShowAgainToggle.Reset(DontShowAgain(parts.panel, {0, -390}));
        popups->signInPromptPopup.Set(
            popups->AdoptTemplate<SignInPromptPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<SaveDataPromptPopup>(
            "SaveDataPromptPopup", "Account/SaveTitle", {900, 900});
        auto* popup = static_cast<SaveDataPromptPopup*>(parts.popup);
        Message(parts.panel, "Account/SavePromptText");
        popup->yesButton.Reset(
            PanelButton(parts.panel, "YesButton", {0, -40}, "button_green", "Account/Yes"));
        popup->noButton.Reset(
            PanelButton(parts.panel, "NoButton", {0, -190}, "button_red", "Account/No"));
        // Only this popup and the sign-in prompt carry the toggle.
        popup->dontShowAgainToggle.Reset(DontShowAgain(parts.panel, {0, -330}));
        popups->saveDataPromptPopup.Set(
            popups->AdoptTemplate<SaveDataPromptPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<RestoreSaveDataPopup>(
            "RestoreSaveDataPopup", "Account/RestoreTitle", {900, 900});
        auto* popup = static_cast<RestoreSaveDataPopup*>(parts.popup);
        Message(parts.panel, "Account/RestoreText");
        popup->restoreButton.Reset(
            PanelButton(parts.panel, "RestoreButton", {0, -60}, "button_green", "Account/Restore"));
        popup->overwriteButton.Reset(PanelButton(parts.panel, "OverwriteButton", {0, -220},
                                                 "button_yellow", "Account/Overwrite"));
        popups->restoreSaveDataPopup.Set(
            popups->AdoptTemplate<RestoreSaveDataPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<NoDataSavedPopup>(
            "NoDataSavedPopup", "Account/NoDataTitle", {900, 1000});
        auto* popup = static_cast<NoDataSavedPopup*>(parts.popup);
        // Raised to make room for three buttons: the text box, 260 high around 220, ends at 90,
        // and the first button reaches up to 65.
        Message(parts.panel, "Account/NoDataText", {0, 220});
        popup->yesButton.Reset(
            PanelButton(parts.panel, "YesButton", {0, 0}, "button_green", "Account/Yes"));
        popup->noButton.Reset(
            PanelButton(parts.panel, "NoButton", {0, -150}, "button_red", "Account/No"));
        popup->startAfreshButton.Reset(PanelButton(parts.panel, "StartAfreshButton", {0, -300},
                                                   "button_yellow", "Account/StartAfresh"));
        popups->noDataSavedPopup.Set(
            popups->AdoptTemplate<NoDataSavedPopup>(std::move(parts.root)));
    }
    {
        // Wider than the other panels because two columns stand side by side. Each is 420 wide and
        // centred 220 from the middle, so they cover -430 to -10 and 10 to 430, with 50 left at
        // either edge.
        auto parts = PopupLayout::MakeBigPopup<CloudSaveConflictPopup>(
            "CloudSaveConflictPopup", "Account/ConflictTitle", {960, 1000});
        auto* popup = static_cast<CloudSaveConflictPopup*>(parts.popup);
        Message(parts.panel, "Account/ConflictText", {0, 280});
        Label("DeviceTitle", parts.panel, {420, 70}, {-220, 140}, "Account/ThisDevice", 38);
        Label("CloudTitle", parts.panel, {420, 70}, {220, 140}, "Account/Cloud", 38);
        // Both value labels start empty and are kept on the popup, so their texts can be filled in
        // for the conflict at hand. They sit under the titles of the same column, so the x values
        // must match.
        popup->deviceText.Reset(
            Label("DeviceText", parts.panel, {420, 160}, {-220, 30}, "", 36, true));
        popup->cloudText.Reset(
            Label("CloudText", parts.panel, {420, 160}, {220, 30}, "", 36, true));
        popup->keepDeviceButton.Reset(PanelButton(parts.panel, "KeepDeviceButton", {0, -160},
                                                  "button_yellow", "Account/KeepDevice"));
        popup->keepCloudButton.Reset(PanelButton(parts.panel, "KeepCloudButton", {0, -310},
                                                 "button_green", "Account/KeepCloud"));
        popups->cloudSaveConflictPopup.Set(
            popups->AdoptTemplate<CloudSaveConflictPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<SignOutPopup>("SignOutPopup", "Account/SignOutTitle",
                                                             {900, 800});
        auto* popup = static_cast<SignOutPopup*>(parts.popup);
        Message(parts.panel, "Account/SignOutText");
        // The colours are swapped against the save and no-data popups: here red marks Yes, the
        // choice that signs out, and green marks No. The delete popup does the same.
        popup->yesButton.Reset(
            PanelButton(parts.panel, "YesButton", {0, -60}, "button_red", "Account/Yes"));
        popup->noButton.Reset(
            PanelButton(parts.panel, "NoButton", {0, -210}, "button_green", "Account/No"));
        popups->signOutPopup.Set(popups->AdoptTemplate<SignOutPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<DeleteAccountPopup>(
            "DeleteAccountPopup", "Account/DeleteTitle", {900, 1000});
        auto* popup = static_cast<DeleteAccountPopup*>(parts.popup);
        Message(parts.panel, "Account/DeleteText", {0, 230});
        GameObject* field = Box("DeleteKeywordInputField", parts.panel, {640, 110}, {0, 40});
        AddImage(field, "panel");
        auto* input = field->AddComponent<InputField>();
        // Sets the longest text that can be typed, so a confirmation keyword must fit in 16
        // characters in any language.
        input->characterLimit = 16;
        // The typed text is drawn by a child label 600 wide inside the 640 field, which leaves a
        // margin of 20 on both sides.
        input->textComponent.Reset(Label("Text", field, {600, 100}, {0, 0}, "", 40, true));
        popup->deleteKeywordInputField.Reset(input);
        popup->yesButton.Reset(
            PanelButton(parts.panel, "YesButton", {0, -130}, "button_red", "Account/Delete"));
        popup->noButton.Reset(
            PanelButton(parts.panel, "NoButton", {0, -280}, "button_green", "Account/No"));
        popups->deleteAccountPopup.Set(
            popups->AdoptTemplate<DeleteAccountPopup>(std::move(parts.root)));
    }
}

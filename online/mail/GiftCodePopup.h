// The gift-code popup: the code typed goes to the services, which answer the public id of the
// mail it unlocks; that mail, inside its window and not yet entered, then shows in the mailbox.
// The test-device word copies this device's id for the remote test-device list.
#pragma once

#include <string>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

class GiftCodePopup : public BigPopup {
public:
    static constexpr const char* kTestDeviceWord = "pqrnmhkobuzlw";

    Ref<Button> confirmButton;
    Ref<InputField> giftCodeInputField;
    std::string codeUsedLocalizedString = "GiftCode/Used";
    std::string nullInputTextLocalizedString = "GiftCode/Empty";
    std::string incorrectCodeLocalizedString = "GiftCode/Incorrect";
    std::string correctCodeLocalizedString = "GiftCode/Correct";
    // Too many wrong codes from this device: the services ask to wait.
    std::string tryLaterLocalizedString = "GiftCode/TryLater";

    void OnConfirm();
    // The services' answer for the code: the mail's public id, or nothing with the status.
    // Public for tests that answer without a network.
    void OnRedeemed(const std::string& giftCode);
    void OnRedeemFailed(int status);
    bool Redeeming() const { return redeeming_; }

protected:
    void OnCreated() override;

private:
    void Notify(const std::string& term) const;
    bool redeeming_ = false;
};

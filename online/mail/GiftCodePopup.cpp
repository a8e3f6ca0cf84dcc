/*
 * Takes a typed gift code, has the cloud services redeem it, and marks the matching mail as
 * entered. OnConfirm checks the input and the network, then sends one request at a time, guarded
 * by redeeming_. The answer returns on the main thread to OnRedeemed or OnRedeemFailed, which tell
 * the player the outcome through Notify.
 */
#include "online/mail/GiftCodePopup.h"

#include <algorithm>
#include <cctype>

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/net/NetworkReachability.h"
#include "online/mail/MailRules.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudGiftCodes.h"
#include "platform/device/DeviceInfo.h"

void GiftCodePopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(confirmButton, this, &GiftCodePopup::OnConfirm);
}

void GiftCodePopup::Notify(const std::string& term) const {
    if (UIController* ui = UIController::CachedInstance()) ui->ShowNotificationBar(term);
}

void GiftCodePopup::OnConfirm() {
    // Ignores clicks while the popup closes or a request is unanswered, so a double click sends
    // the code once.
    if (isClosing || redeeming_) return;
    std::string code = giftCodeInputField ? giftCodeInputField->GetText() : "";
    // Lowering the input makes codes case-insensitive for the player. It also means
    // kTestDeviceWord must be all lower case to match.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (code == kTestDeviceWord) Utilities::CopyToClipboard(DeviceInfo::DeviceUniqueIdentifier());
    if (code.empty()) return Notify(nullInputTextLocalizedString);
    if (!NetworkReachability::IsReachable(CloudApp::Settings().backendUrl)) {
        if (DataController* data = DATA()) Notify(data->noInternetLocalizedString);
        return;
    }
    // Set only after the early returns above, which would otherwise leave the button blocked with
    // no answer to release it.
    redeeming_ = true;
    Ref<GiftCodePopup> self(this);
    CloudGiftCodes::RedeemAsync(code).ContinueWithOnMainThread(
        [self](const CloudTask<std::string>& task) {
            GiftCodePopup* live = self.Get();
            if (!live) return;
            live->redeeming_ = false;
            if (task.IsCompletedSuccessfully())
                live->OnRedeemed(task.Result());
            else
                live->OnRedeemFailed(task.ErrorCode());
        });
}

// Receives the id that the services returned, not the text the player typed. The first mail with
// that id inside its window decides the outcome: already entered gives the "used" notice,
// otherwise it is marked entered. An empty id or a missing controller ends in the "incorrect"
// notice.
void GiftCodePopup::OnRedeemed(const std::string& giftCode) {
    DataController* data = DATA();
    TimeController* time = TIME_CONTROLLER();
    if (data && time && !giftCode.empty()) {
        const DateTime now = time->GetDateTimeNow();
        for (const Mail& mail : data->mailboxData.mails) {
            if (mail.giftCode != giftCode || !MailRules::InsideGiftCodeWindow(mail, now)) continue;
            if (mail.Entered()) return Notify(codeUsedLocalizedString);
            mail.SetEntered(true);
            Notify(correctCodeLocalizedString);
            // Emitted after SetEntered, so listeners that look at the mails see the new state.
            EventBus::Emit("MenuNoticeChange");
            return;
        }
    }
    // The services know the code but this build's mailbox has no live mail for it.
    Log::Info("gift code: no mail of the mailbox takes \"{}\" now", giftCode);
    Notify(incorrectCodeLocalizedString);
}

void GiftCodePopup::OnRedeemFailed(int status) {
    switch (status) {
        case 404:
            return Notify(incorrectCodeLocalizedString);
        case 429:
            return Notify(tryLaterLocalizedString);
        // Status 0 is treated as no answer from the services, hence the no-internet notice.
        case 0:
            if (DataController* data = DATA()) Notify(data->noInternetLocalizedString);
            return;
        default:
            Log::Warning("gift code: the services answered {}", status);
            return Notify(tryLaterLocalizedString);
    }
}

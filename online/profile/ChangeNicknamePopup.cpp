/*
 * Takes a new name from the input field and applies it by a free or a paid path. Both paths check
 * the name through CheckedName and meet in Rename, which stores it locally, marks the free change
 * as used and closes the popup. For a signed-in player the cloud profile is updated in the
 * background, and its answer may replace the local name later. The stored flag decides which of
 * the two buttons is offered.
 */
#include "online/profile/ChangeNicknamePopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "online/BattleInfo.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/profile/ChangeNicknameWithGemButton.h"
#include "online/profile/NicknameRules.h"
#include "online/profile/UserInforPopup.h"
#include "platform/cloud/CloudAuth.h"
#include "progression/items/Item.h"

bool ChangeNicknamePopup::ChangeNickNameFirstTime() {
    return KeyValueStore::GetInt("FirstTimeChangeNickName", 0) == 1;
}

void ChangeNicknamePopup::SetChangeNickNameFirstTime(bool value) {
    KeyValueStore::SetInt("FirstTimeChangeNickName", value ? 1 : 0);
}

void ChangeNicknamePopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(freeChangeButton, this, &ChangeNicknamePopup::OnChangeNickname);
    // The paid button is a wrapper, so the click is bound to the inner button of its status
    // widget.
    if (ChangeNicknameWithGemButton* paid = changeByGemsButton.Get())
        if (ButtonStatus* status = paid->button.Get())
            BindClick(status->button, this, &ChangeNicknamePopup::OnChangeNicknameWithGem);
}

void ChangeNicknamePopup::OnActivated() {
    BigPopup::OnActivated();
    // Exactly one path is offered: the free button while the flag is unset, the gem button
    // afterwards.
    const bool used = ChangeNickNameFirstTime();
    if (Button* free = freeChangeButton.Get()) free->GetGameObject()->SetActive(!used);
    if (ChangeNicknameWithGemButton* paid = changeByGemsButton.Get())
        paid->GetGameObject()->SetActive(used);
}

std::optional<std::string> ChangeNicknamePopup::CheckedName() const {
    auto name = NicknameRules::Clean(nickNameInputField ? nickNameInputField->GetText() : "");
    if (!name)
        if (UIController* ui = UIController::CachedInstance())
            ui->ShowNotificationBar(nullNameNotificationLocalizedString);
    return name;
}

void ChangeNicknamePopup::OnChangeNickname() {
    if (isClosing) return;
    if (auto name = CheckedName()) Rename(*name);
}

void ChangeNicknamePopup::OnChangeNicknameWithGem() {
    if (isClosing) return;
    DataController* data = DATA();
    ChangeNicknameWithGemButton* paid = changeByGemsButton.Get();
    // Gems are checked before the name, so a player with 49 gems at a price of 50 gets no name
    // notification.
    if (!data || !data->gem || !paid || data->gem->Quantity() < paid->price) return;
    auto name = CheckedName();
    if (!name) return;
    // Blocks further input before the rename, so a second press cannot charge again while the
    // popup closes.
    if (CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
    Rename(*name);
    data->gem->Spend(paid->price, nullptr, kPlacement);
}

void ChangeNicknamePopup::Rename(const std::string& name) {
    // The local name changes first, so it shows without waiting for the network and stays if the
    // cloud update fails.
    if (DataController* data = DATA()) data->SetNickName(name);
    SetChangeNickNameFirstTime(true);
    if (BattleInfo* info = BattleInfo::CachedInstance()) info->SetUserName();
    // The profile behind this popup shows the new name when it is uncovered.
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (firebase && !firebase->UserId().empty()) {
        CloudAuth::DefaultInstance().UpdateDisplayNameAsync(name).ContinueWithOnMainThread(
            [](const CloudTask<std::string>& task) {
                if (!task.IsCompletedSuccessfully()) {
                    Log::Warning("the profile's name was not updated: {}", task.ExceptionText());
                    return;
                }
                // The backend masks by its own list: the name it keeps is the player's name.
                DataController* data = DataController::Instance();
                // Stores the name again only if the backend kept a different one.
                if (data && data->NickName() != task.Result()) {
                    data->SetNickName(task.Result());
                    if (BattleInfo* info = BattleInfo::CachedInstance()) info->SetUserName();
                }
            });
    }
    Close();
}

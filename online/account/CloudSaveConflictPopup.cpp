/*
 * Activation fills the device side at once from the local snapshot and starts a download for the
 * cloud side. Until that download succeeds, keep device stays disabled, because its upload relies
 * on the generation the download reports. Keep cloud needs neither and can be clicked at any
 * moment.
 */
#include "online/account/CloudSaveConflictPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/SaveSnapshot.h"
#include "core/data/StoredValues.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
// The default doubles as the result: a missing key or an empty list returns it unchanged, and of
// duplicate keys the last one wins.
template <class List>
auto ValueOf(const List& list, const std::string& key, decltype(list.front().Value) def) {
    for (const auto& p : list)
        if (p.Key == key) def = p.Value;
    return def;
}
}  // namespace

std::string CloudSaveConflictPopup::Summary(const SerializedPrefs& prefs) {
    const int timeline = ValueOf(prefs.IntegerPrefs, "Current_Timeline", 0);
    const int age = ValueOf(prefs.IntegerPrefs, "Current_Age", 0);
    const int battle = ValueOf(prefs.IntegerPrefs, "Current_Battle_Index", 0);
    const std::string coins = ValueOf(prefs.StringPrefs, "Coins", std::string("0"));
    // The stored indexes count from zero and the text from one, so 0, 2 and 4 read "Battle 1-3-5";
    // a save without these keys reads "Battle 1-1-1" with 0 coins.
    return "Battle " + std::to_string(timeline + 1) + "-" + std::to_string(age + 1) + "-" +
           std::to_string(battle + 1) + "\n" + coins + " coins";
}

void CloudSaveConflictPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(keepCloudButton, this, &CloudSaveConflictPopup::OnClickKeepCloud);
    BindClick(keepDeviceButton, this, &CloudSaveConflictPopup::OnClickKeepDevice);
}

void CloudSaveConflictPopup::OnActivated() {
    BigPopup::OnActivated();
    if (Text* device = deviceText.Get()) device->SetText(Summary(SaveSnapshot::Prefs()));
    if (Text* cloud = cloudText.Get()) cloud->SetText("...");
    // Disabled before the early return below, so it stays so when signed out or when the read
    // fails.
    if (Button* keep = keepDeviceButton.Get()) keep->interactable = false;
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (!firebase || !firebase->IsSignedIn()) return;
    Ref<CloudSaveConflictPopup> self(this);
    firebase->storageReference.Child("user_data/" + firebase->UserId() + ".json")
        .GetFileAsync()
        .ContinueWithOnMainThread([self](const CloudTask<StorageFile>& task) {
            CloudSaveConflictPopup* live = self.Get();
            if (!live || !task.IsCompletedSuccessfully()) return;
            // Taken before the bytes are parsed: a save that reads "unreadable" can still be
            // replaced by this device's.
            live->cloudGeneration_ = task.Result().Generation;
            live->cloudRead_ = true;
            std::string why;
            auto prefs = SerializedPrefs::FromJson(task.Result().Bytes, &why);
            if (Text* cloud = live->cloudText.Get())
                cloud->SetText(prefs ? Summary(*prefs) : "unreadable");
            if (Button* keep = live->keepDeviceButton.Get()) keep->interactable = true;
        });
}

void CloudSaveConflictPopup::OnClickKeepCloud() {
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->DownloadUserData();
    Close();
}

void CloudSaveConflictPopup::OnClickKeepDevice() {
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (!firebase || !cloudRead_) return;
    // Over the generation just shown: a third device writing meanwhile conflicts again.
    StoredValues::SetInt64(FirebaseServiceController::GenerationKey(firebase->UserId()),
                           cloudGeneration_);
    // Runs after the generation is stored, so the upload starts with the new value in place.
    firebase->UploadUserData(false);
    Close();
}

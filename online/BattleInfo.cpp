/*
 * Refreshes the name label and the stat-bonus labels when the object is activated.
 */
#include "online/BattleInfo.h"

#include "core/data/DataController.h"
#include "online/firebase/FirebaseServiceController.h"

void BattleInfo::OnActivated() {
    Singleton<BattleInfo>::OnActivated();
    SetUserName();
    for (CardStatModifierText& text : cardStatModifierTexts) text.LoadValueText();
}

void BattleInfo::SetUserName() {
    Text* label = userName.Get();
    if (!label) return;
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    DataController* data = DATA();
    // An empty user id counts as signed out. The dots also appear while there is no data
    // controller.
    const bool signedIn = firebase && !firebase->UserId().empty();
    label->SetText(signedIn && data ? data->NickName() : "...");
}

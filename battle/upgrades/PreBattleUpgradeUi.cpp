#include "battle/upgrades/PreBattleUpgradeUi.h"

#include "battle/upgrades/PreBattleUpgrade.h"
#include "core/utilities/Utilities.h"
#include "engine/events/EventBus.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "progression/items/Item.h"

bool PreBattleUpgradeUi::Affordable() const {
    if (!preBattleUpgrade || !preBattleUpgrade->resourceRequire) return false;
    return preBattleUpgrade->resourceRequire->Quantity() >= preBattleUpgrade->CostToUpgrade();
}

void PreBattleUpgradeUi::OnCreated() {
    if (ButtonStatus* status = upgradeButton.Get())
        if (Button* b = status->button.Get()) {
            Ref<PreBattleUpgradeUi> self(this);
            b->onClick.Add([self] {
                if (PreBattleUpgradeUi* live = self.Get()) live->OnUpgrade();
            });
        }
}

void PreBattleUpgradeUi::OnActivated() {
    UpdateUI();
    ShowAnimBoosterDrop();
    if (!preBattleUpgrade) return;
    Ref<PreBattleUpgradeUi> self(this);
    auto refresh = [self] {
        if (PreBattleUpgradeUi* live = self.Get()) live->UpdateUI();
    };
    if (Item* currency = preBattleUpgrade->resourceRequire) {
        if (Image* icon = resourceIconImage.Get()) icon->SetSprite(currency->iconSprite);
        currencyEvent_ = currency->OnQuantityChangeString();
        currencyToken_ = EventBus::StartListening(currencyEvent_, refresh);
    }
    languageToken_ = EventBus::StartListening("OnChangeLanguage", refresh);
}

void PreBattleUpgradeUi::OnDeactivated() {
    if (currencyToken_) EventBus::StopListening(currencyEvent_, currencyToken_);
    if (languageToken_) EventBus::StopListening("OnChangeLanguage", languageToken_);
    currencyToken_ = languageToken_ = 0;
}

void PreBattleUpgradeUi::UpdateUI() {
    if (!preBattleUpgrade) return;
    GetValueWithBoosters();
    if (Text* t = costText.Get())
        t->SetText(
            Utilities::ConvertNumber(static_cast<double>(preBattleUpgrade->CostToUpgrade())));
    if (Text* t = levelText.Get())
        Utilities::SetLocalizedParameterValue(t, "x",
                                              std::to_string(preBattleUpgrade->Level() + 1));
    const bool affordable = Affordable();
    if (ButtonStatus* status = upgradeButton.Get()) status->Init(affordable);
    if (!affordable) OnUpgradePointerUp();
}

void PreBattleUpgradeUi::GetValueWithBoosters() {
    if (!preBattleUpgrade) return;
    Text* t = valueText.Get();
    if (!t) return;
    // A booster adds its modifiers here while it runs; the timed boosters are not part of this
    // build, so the value is the upgrade's own.
    if (!valueModifiable.modifiers.empty()) {
        valueModifiable.baseValue = preBattleUpgrade->Value();
        const double boosted = Utilities::RoundTo<double>(valueModifiable.GetCalculatedValue(), 2);
        t->SetText("<color=#52E842>" + PreBattleUpgrade::FloatText(static_cast<float>(boosted)) +
                   preBattleUpgrade->UnitText() + "</color>");
        return;
    }
    t->SetText(preBattleUpgrade->ValueString());
}

void PreBattleUpgradeUi::ShowAnimBoosterDrop() {
    GetValueWithBoosters();
}

void PreBattleUpgradeUi::OnUpgrade() {
    if (!preBattleUpgrade || !Affordable()) return;
    preBattleUpgrade->resourceRequire->Spend(preBattleUpgrade->CostToUpgrade(), nullptr,
                                             "On_Upgrade_" + preBattleUpgrade->id);
    preBattleUpgrade->OnUpgrade();
    UpdateUI();
}

void PreBattleUpgradeUi::OnUpgradeFree() {
    if (!preBattleUpgrade) return;
    preBattleUpgrade->OnUpgrade();
    UpdateUI();
}

void PreBattleUpgradeUi::OnUpgradePointerDown() {
    if (!Affordable()) return;
    if (Text* t = valueText.Get()) {
        Tween::KillOf(t->GetTransform());
        Tween::Scale(t->GetTransform(), kPressScale, kPressSeconds).SetUpdate(true);
    }
    for (const Ref<Image>& i : onUpgradeImages)
        if (Image* image = i.Get()) image->GetGameObject()->SetActive(true);
}

void PreBattleUpgradeUi::OnUpgradePointerUp() {
    if (Text* t = valueText.Get()) {
        Tween::KillOf(t->GetTransform());
        Tween::Scale(t->GetTransform(), 1.0f, kPressSeconds).SetUpdate(true);
    }
    for (const Ref<Image>& i : onUpgradeImages)
        if (Image* image = i.Get()) image->GetGameObject()->SetActive(false);
}

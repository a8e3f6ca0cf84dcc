/*
 * Keeps one upgrade's value, price, level and button in step with the player's currency, the
 * language and a timed booster. Activation paints the widget and then subscribes to events whose
 * handlers repaint it; deactivation drops those subscriptions. A purchase checks the funds, spends
 * the price, raises the level and repaints, in that order. The value label has two writers, a
 * plain text and the booster's before/after display, and both take the raised number from
 * BoostedValue.
 */
#include "battle/upgrades/PreBattleUpgradeUi.h"

#include "battle/upgrades/PreBattleUpgrade.h"
#include "core/utilities/Utilities.h"
#include "engine/events/EventBus.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/UIBoosterActive.h"
#include "progression/items/Item.h"

// A missing upgrade or currency counts as not affordable, so OnUpgrade can use resourceRequire
// once this returns true. An exact match is enough: 50 held pays a price of 50.
bool PreBattleUpgradeUi::Affordable() const {
    if (!preBattleUpgrade || !preBattleUpgrade->resourceRequire) return false;
    return preBattleUpgrade->resourceRequire->Quantity() >= preBattleUpgrade->CostToUpgrade();
}

void PreBattleUpgradeUi::OnCreated() {
    if (ButtonStatus* status = upgradeButton.Get())
        if (Button* b = status->button.Get()) {
            Ref<PreBattleUpgradeUi> self(this);
            // Added once at creation and not per activation, otherwise each reopening of the view
            // would add another handler and one click would buy several levels.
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
        // The event name is kept because OnDeactivated has to unsubscribe under the same name,
        // whatever preBattleUpgrade points to by then.
        currencyEvent_ = currency->OnQuantityChangeString();
        currencyToken_ = EventBus::StartListening(currencyEvent_, refresh);
    }
    languageToken_ = EventBus::StartListening("OnChangeLanguage", refresh);
    auto drop = [self] {
        if (PreBattleUpgradeUi* live = self.Get()) live->ShowAnimBoosterDrop();
    };
    boosterOnEvent_ = "OnActivateTimedBooster" + preBattleUpgrade->id;
    boosterOffEvent_ = "OnDeactivateTimedBooster" + preBattleUpgrade->id;
    boosterOnToken_ = EventBus::StartListening(boosterOnEvent_, drop);
    boosterOffToken_ = EventBus::StartListening(boosterOffEvent_, drop);
}

// Token 0 means no subscription, as when activation returned early for want of an upgrade. Zeroing
// the tokens makes a repeated call do nothing.
void PreBattleUpgradeUi::OnDeactivated() {
    if (currencyToken_) EventBus::StopListening(currencyEvent_, currencyToken_);
    if (languageToken_) EventBus::StopListening("OnChangeLanguage", languageToken_);
    if (boosterOnToken_) EventBus::StopListening(boosterOnEvent_, boosterOnToken_);
    if (boosterOffToken_) EventBus::StopListening(boosterOffEvent_, boosterOffToken_);
    currencyToken_ = languageToken_ = boosterOnToken_ = boosterOffToken_ = 0;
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
    // The funds can run out while the button is held, for example through the purchase itself, so
    // the pressed look is undone here without waiting for the release.
    if (!affordable) OnUpgradePointerUp();
}

bool PreBattleUpgradeUi::BoosterRuns() const {
    return timedBooster && timedBooster->IsActive();
}

Text* PreBattleUpgradeUi::ValueLabel() const {
    UIBoosterActive* label = valueText.Get();
    return label ? label->statValueText.Get() : nullptr;
}

// Needs a non-null upgrade, which both callers check. The base is written anew each time because
// the level may have changed since the last call; a calculated 0.264 comes back as 0.26.
float PreBattleUpgradeUi::BoostedValue() {
    valueModifiable.baseValue = preBattleUpgrade->Value();
    return static_cast<float>(Utilities::RoundTo<double>(valueModifiable.GetCalculatedValue(), 2));
}

void PreBattleUpgradeUi::GetValueWithBoosters() {
    if (!preBattleUpgrade) return;
    Text* t = ValueLabel();
    if (!t) return;
    if (BoosterRuns()) {
        t->SetText("<color=#52E842>" + PreBattleUpgrade::FloatText(BoostedValue()) +
                   preBattleUpgrade->UnitText() + "</color>");
        return;
    }
    t->SetText(preBattleUpgrade->ValueString());
}

// Handles the start and the end of a booster alike: with one running the label gets the values
// before and after it, otherwise the plain value returns.
void PreBattleUpgradeUi::ShowAnimBoosterDrop() {
    if (!preBattleUpgrade) return;
    UIBoosterActive* label = valueText.Get();
    if (label && BoosterRuns()) {
        const std::string unit = preBattleUpgrade->UnitText();
        label->Init(PreBattleUpgrade::FloatText(preBattleUpgrade->Value()) + unit,
                    PreBattleUpgrade::FloatText(BoostedValue()) + unit);
        return;
    }
    if (Text* t = ValueLabel()) t->SetText(preBattleUpgrade->ValueString());
}

void PreBattleUpgradeUi::OnUpgrade() {
    if (!preBattleUpgrade || !Affordable()) return;
    // Paying comes before raising the level because CostToUpgrade can depend on the level; the
    // other way round, the player would be charged the following level's price.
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
    if (Text* t = ValueLabel()) {
        // Ends a scale tween still running from an earlier press or release, so that two tweens
        // don't pull the label towards different sizes.
        Tween::KillOf(t->GetTransform());
        Tween::Scale(t->GetTransform(), kPressScale, kPressSeconds).SetUpdate(true);
    }
    for (const Ref<Image>& i : onUpgradeImages)
        if (Image* image = i.Get()) image->GetGameObject()->SetActive(true);
}

// Asks for no funds, unlike the press, since the highlights must go even after the money is spent.
// Without a press before it, it just confirms scale 1 and hidden images.
void PreBattleUpgradeUi::OnUpgradePointerUp() {
    if (Text* t = ValueLabel()) {
        Tween::KillOf(t->GetTransform());
        Tween::Scale(t->GetTransform(), 1.0f, kPressSeconds).SetUpdate(true);
    }
    for (const Ref<Image>& i : onUpgradeImages)
        if (Image* image = i.Get()) image->GetGameObject()->SetActive(false);
}

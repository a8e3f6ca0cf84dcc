// The widget of one pre-battle upgrade on the battle screen's start view: the value, the price
// and level, and the button that pays for the next level.
#pragma once

#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/stats/ModifiableValue.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PreBattleUpgrade;
class TimedBooster;
class UIBoosterActive;

class PreBattleUpgradeUi : public CoreBehaviour {
public:
    static constexpr float kPressScale = 1.3f;
    static constexpr float kPressSeconds = 0.1f;

    PreBattleUpgrade* preBattleUpgrade = nullptr;
    // The booster that raises this upgrade's effect, if any.
    TimedBooster* timedBooster = nullptr;
    // Carries the booster's modifiers; its base is the upgrade's value.
    ModifiableValue<float> valueModifiable;
    Ref<Image> resourceIconImage;
    // The value, with the booster's before/after display.
    Ref<UIBoosterActive> valueText;
    Ref<Text> costText;
    // A localized text whose "x" is the level shown (the first level is 1).
    Ref<Text> levelText;
    Ref<ButtonStatus> upgradeButton;
    // Highlights shown while the button is held.
    std::vector<Ref<Image>> onUpgradeImages;

    void UpdateUI();
    void GetValueWithBoosters();
    void ShowAnimBoosterDrop();
    // The button: pays the price and raises the level; without the funds nothing happens.
    void OnUpgrade();
    // The upgrade tutorial's step: a level without payment.
    void OnUpgradeFree();
    void OnUpgradePointerDown();
    void OnUpgradePointerUp();

    bool Affordable() const;
    bool BoosterRuns() const;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Text* ValueLabel() const;
    // The upgrade's value raised by the running booster, rounded to cents.
    float BoostedValue();
    std::string currencyEvent_;
    uint64_t currencyToken_ = 0;
    uint64_t languageToken_ = 0;
    std::string boosterOnEvent_, boosterOffEvent_;
    uint64_t boosterOnToken_ = 0;
    uint64_t boosterOffToken_ = 0;
};

// One frame per ally kind of the player's age on the battle screen's start view: the kind's
// health and damage, and its coin price until it is bought; a bought kind can be spawned.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Ally;
class UIBoosterActive;

class FrameBuyCharacter : public CoreBehaviour {
public:
    // Grey of a kind not yet bought (166/255).
    static constexpr float kNotOwnedGrey = 0.6509804f;

    // The kind shown (a template); set by Init.
    Ally* ally = nullptr;
    // On while the coins cover the price; shown only until the kind is bought.
    Ref<ButtonStatus> buyButton;
    // The owned (on) or not-owned (off) look.
    Ref<UIStatus> background;
    Ref<Image> characterImage;
    Ref<Image> resourceImage;
    Ref<Text> priceText;
    Ref<Text> damageStatValueText;
    Ref<Text> healthStatValueText;
    // The damage with the damage booster's before/after display; shows the damage alone while no
    // booster runs.
    Ref<UIBoosterActive> damageStatUIBoosterActive;

    void Init(Ally* allyTemplate);
    void UpdateUI();
    void UpdateValueWithBoosters();
    // The buy button: pays the price in coins and makes the kind spawnable.
    void BuyCharacter();

    bool Owned() const;
    int64_t Price() const;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    void ListenToPriceItem();
    void StopListeningToPriceItem();
    std::string listenedEvent_;
    uint64_t priceToken_ = 0;
    uint64_t boosterOnToken_ = 0;
    uint64_t boosterOffToken_ = 0;
};

// The offer of support cards: pauses the game, shows up to three tiles, allows one reroll
// for a rewarded ad and closes at a pick. It opens and closes on real time with its own
// animations ("OnShow", "OnHide"); the game's time comes back only once it has gone.
#pragma once

#include <vector>

#include "cards/support/SupportCardUI.h"
#include "core/popups/BigPopup.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class SupportCard;

class SupportCardPanel : public BigPopup {
public:
    // Real-time seconds: the opening until tiles count as shown, the open animation, the
    // close animation, and the wait after a close before time comes back.
    static constexpr float kShowingDelay = 2.4f;
    static constexpr float kOpenAnimationSeconds = 0.583f;
    static constexpr float kCloseAnimationSeconds = 0.317f;
    static constexpr float kAfterCloseDelay = 0.583f;

    // Opened and not yet closing.
    bool panelShowing = false;
    Ref<CanvasGroup> boxCanvasGroup;
    // One slot child per card position.
    Ref<Transform> cardContainer;
    const SupportCardUI* cardUITemplate = nullptr;
    Ref<Button> rerollButton;
    Ref<Button> rerollTutorialButton;
    Ref<Text> expLevelText;
    std::vector<Ref<SupportCardUI>> spawnedCardUIs;
    // Rerolls left on this panel.
    int numberOfTimesWatchAds = 1;

    void Open() override;
    // Ignored until the panel is showing; a pick closes it whatever its state.
    void Close() override;
    void OnOpen(std::function<void()> complete = {}) override;
    void OnClose(std::function<void()> complete = {}) override;
    void Init(const std::vector<SupportCard*>& cards);
    void PickCard(SupportCardUI* ui, SupportCard* card);
    void WatchAdsReRoll();
    void UpdateStatus();
    void ShowRerollTutorialButton();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;

private:
    void CloseSteps();
    // Restores the time scale and tells the controller, once per panel.
    static void ReportClosed();

    bool picked_ = false;
    bool closeReported_ = false;
    // Counts opens and closes, so a completion started before the latest one is dropped.
    unsigned animationToken_ = 0;
};

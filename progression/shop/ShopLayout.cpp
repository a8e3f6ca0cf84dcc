/*
 * Builds the shop's widgets in code: the tab row, one panel per tab and the cards inside them.
 * Panels are filled by position (summon, gems, offers), so reordering the tabs in the content
 * changes their names but not what they hold. Each card's component gets its values and widget
 * references here, and ShopState gets the ones it needs. Paid cards also register a grant with the
 * purchase controller under their product id. ShopContent must be loaded first, because Build
 * takes the first tab's name without checking for an empty list.
 */
#include "progression/shop/ShopLayout.h"

#include <string>

#include "core/screens/UiBuild.h"
#include "core/widgets/ButtonPress.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/LayoutGroup.h"
#include "online/store/PurchaseController.h"
#include "progression/shop/ExchangeGemsForCoinsPack.h"
#include "progression/shop/GemPackFree.h"
#include "progression/shop/GemPackIAP.h"
#include "progression/shop/NoAdsPack.h"
#include "progression/shop/ShopContent.h"
#include "progression/shop/ShopNavigationBar.h"
#include "progression/shop/ShopState.h"
#include "progression/shop/X2SpeedPack.h"
#include "progression/summon/SummonUI.h"

using namespace UiBuild;

namespace {
// Returns the button it was given, so it can wrap MakeButton inside a larger expression.
Button* Pressed(Button* b) {
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

GameObject* Card(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* card = Box(name, parent, size, position);
    AddImage(card, "panel", false);
    return card;
}

// A product missing from the catalogue gives an empty price, and the card is still built.
std::string PriceOf(const std::string& productId) {
    const StoreProduct* p = ShopContent::FindProduct(productId);
    return p ? p->price : "";
}

// The free pack: its claim button shows the free claim, the ad claims left, or the countdown.
void BuildFreePack(GameObject* panel, int gems) {
    GameObject* card = Card("GemPackFree", panel, {1000, 260}, {0, 560});
    auto* pack = card->AddComponent<GemPackFree>();
    pack->gem = gems;
    pack->gemIcon.Reset(
        AddImage(Box("Icon", card, {140, 140}, {-380, 0}), "icon_gem", false)->GetTransform());
    Label("Title", card, {420, 70}, {-80, 60}, "Shop/FreeGems", 44);
    Label("Amount", card, {420, 70}, {-80, -20}, std::to_string(gems), 52, true);
    Button* button =
        Pressed(MakeButton("FreeGemButton", card, {300, 130}, {320, 0}, "button_green"));
    pack->button.Reset(button);
    // Free, Ads and Counter are stacked on the same button, and GemPackFree::Init turns on exactly
    // one of them. Each is a separate object so that its labels switch together.
    GameObject* free = Stretched("Free", button->GetGameObject());
    Label("Label", free, {300, 130}, {}, "Shop/Free", 44);
    pack->freeObject.Reset(free);
    GameObject* ads = Stretched("Ads", button->GetGameObject());
    Label("Label", ads, {300, 70}, {0, 20}, "Shop/AdClaim", 36);
    // The text is a placeholder until GemPackFree::Init writes the real count, such as "1/2" after
    // one ad claim.
    pack->numberAdsText.Reset(Label("AdsLeft", ads, {300, 50}, {0, -35}, "2/2", 32, true));
    pack->adsObject.Reset(ads);
    GameObject* counter = Stretched("Counter", button->GetGameObject());
    Label("Label", counter, {300, 60}, {0, 25}, "Shop/NextFree", 30);
    pack->timeText.Reset(Label("Time", counter, {300, 60}, {0, -25}, "", 34, true));
    pack->counterTimeObject.Reset(counter);
    // A child of the button rather than of one of the three looks, so it can stay on when the free
    // look gives way to the ad look.
    GameObject* dot = Box("Notice", button->GetGameObject(), {40, 40}, {135, 50});
    AddImage(dot, "notification_dot", false);
    pack->notificationIcon.Reset(dot);
}

GemPackIAP* BuildPaidPack(GameObject* panel, const ShopGemPackInfo& info, Vector2 position) {
    const std::string id = std::to_string(info.packId);
    GameObject* card = Card("GemPack" + id, panel, {480, 420}, position);
    auto* pack = card->AddComponent<GemPackIAP>();
    // Set before ProductId is called below, since the price lookup depends on it. With packId 3
    // the card is "GemPack3" and the product "gem_pack_3".
    pack->packId = info.packId;
    pack->gem = info.gem;
    pack->gemIcon.Reset(
        AddImage(Box("Icon", card, {150, 150}, {0, 80}), "icon_gem", false)->GetTransform());
    Label("Amount", card, {440, 70}, {0, -30}, std::to_string(info.gem), 52, true);
    GameObject* bonus = Box("Bonus", card, {300, 50}, {0, 175});
    AddImage(bonus, "button_yellow", false);
    Label("Label", bonus, {300, 50}, {}, "Shop/Bonus", 30);
    pack->bonusBar.Reset(bonus);
    Button* buy = Pressed(MakeButton("GemPackBuyButton" + id, card, {360, 110}, {0, -135},
                                     "button_green", PriceOf(pack->ProductId()), 40));
    pack->buyButton.Reset(buy);
    return pack;
}

NoAdsPack* BuildNoAds(GameObject* panel, const std::string& name, const std::string& productId,
                      const std::string& term, const std::string& button, Vector2 position) {
    GameObject* card = Card(name, panel, {1000, 260}, position);
    auto* pack = card->AddComponent<NoAdsPack>();
    // The same id finds the displayed price and is what a click buys, so the two cannot drift
    // apart.
    pack->productId = productId;
    AddImage(Box("Icon", card, {140, 140}, {-380, 0}), "icon_no_ads", false);
    Label("Title", card, {460, 160}, {-60, 0}, term, 40);
    pack->buyButton.Reset(Pressed(
        MakeButton(button, card, {280, 120}, {340, 0}, "button_green", PriceOf(productId), 40)));
    return pack;
}
}  // namespace

GameObject* ShopLayout::SummonPanel(ShopState* state) {
    // Gives null when the state, its bar or the first element is missing, so callers must check.
    // The panel is found by position, not by name.
    ShopNavigationBar* bar = state ? state->shopNavigationBar.Get() : nullptr;
    return bar && !bar->shopNavigationElements.empty() ? bar->shopNavigationElements[0].panel.Get()
                                                       : nullptr;
}

// The state must not be null. The purchase controller may be: the cards are still built, but no
// grants or products are registered.
void ShopLayout::Build(ShopState* state, PurchaseController* purchases) {
    const ShopData& data = ShopContent::Data();
    GameObject* screen = state->GetGameObject();

    GameObject* row = Box("ShopTabs", screen, {1080, 130});
    Anchor(row, {0.5f, 1}, {0.5f, 1}, {0, -200});
    AddImage(row, "top_bar", false);
    auto* bar = row->AddComponent<ShopNavigationBar>();
    GameObject* handle = Box("ShopTabHandle", row, {340, 110});
    // Taken out of raycasts so that it does not catch taps meant for the tab it covers.
    AddImage(handle, "tab_selected", false)->raycastTarget = false;
    bar->handleObject.Reset(handle->GetComponent<RectTransform>());
    bar->handleText.Reset(Label("Name", handle, {320, 90}, {}, data.tabs.front(), 40));
    Text* title = Label("ShopTitle", screen, {900, 90}, {}, data.tabs.front(), 56);
    Anchor(title->GetGameObject(), {0.5f, 1}, {0.5f, 1}, {0, -120});
    bar->titleText.Reset(title);

    GameObject* area = Stretched("ShopPanels", screen);
    auto* rect = area->GetComponent<RectTransform>();
    // Below the tabs, above the navigation bar.
    rect->SetAnchors({0, 0}, {1, 1});
    // The area stretches over the screen, so the negative size makes it 360 shorter than the
    // screen. With a centred pivot, the shift of -160 then leaves 340 free at the top and 20 at
    // the bottom.
    rect->sizeDelta = {0, -360};
    rect->SetAnchoredPosition({0, -160});
    const char* names[] = {"SummonPanel", "GemsPanel", "OffersPanel"};
    std::vector<GameObject*> panels;
    for (size_t i = 0; i < data.tabs.size(); ++i) {
        // Centres the tabs around 0, 350 apart: three tabs stand at -350, 0 and 350, two at -175
        // and 175.
        const float x = (static_cast<float>(i) - (data.tabs.size() - 1) / 2.0f) * 350;
        Button* tab = MakeButton("ShopTab" + std::to_string(i), row, {330, 110}, {x, 0}, "tab",
                                 data.tabs[i], 38);
        // The name table has three entries, and the check keeps a fourth tab from reading past it;
        // that one becomes "Panel3".
        GameObject* panel = Stretched(i < 3 ? names[i] : "Panel" + std::to_string(i), area);
        panels.push_back(panel);
        // Added in tab order, which SummonPanel relies on when it takes element 0.
        bar->shopNavigationElements.push_back(
            {data.tabs[i], Ref<RectTransform>(tab->GetGameObject()->GetComponent<RectTransform>()),
             Ref<GameObject>(panel)});
    }
    // The handle was made before the tabs, so it is moved behind them to the last place among the
    // row's children: index 3 with three tabs.
    handle->SetSiblingIndex(static_cast<int>(row->Children().size()) - 1);
    // The first tab's place when there are three: (0 - 1) * 350.
    handle->GetComponent<RectTransform>()->SetAnchoredPositionX(-350);
    state->shopNavigationBar.Reset(bar);

    // The summon panel is the first tab's content.
    if (!panels.empty())
        if (SummonUI* summon = state->summonUI.Get()) {
            GameObject* o = summon->GetGameObject();
            // The existing summon UI is moved here, not built anew. Its position is zeroed after
            // the move because it is relative to the new parent.
            o->SetParent(panels[0], false);
            o->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
        }
    if (panels.size() > 1) {
        GameObject* gems = panels[1];
        BuildFreePack(gems, data.freeGems);
        for (size_t i = 0; i < data.gemPacks.size(); ++i) {
            // Two columns, with integer division giving the row: pack 0 goes to (-260, 220), pack
            // 1 to (260, 220), pack 2 to (-260, -230). Cards are 420 high, so the step of 450
            // leaves a gap of 30.
            const Vector2 at{i % 2 == 0 ? -260.0f : 260.0f, 220.0f - 450.0f * (i / 2)};
            GemPackIAP* pack = BuildPaidPack(gems, data.gemPacks[i], at);
            if (purchases) {
                Ref<GemPackIAP> ref(pack);
                // The callback holds a Ref because it runs after Build has returned. It reports
                // whether the grant was made: false means the pack was gone and nothing was paid.
                purchases->SetGrant(pack->ProductId(), [ref] {
                    GemPackIAP* live = ref.Get();
                    if (live) live->OnBuy();
                    return live != nullptr;
                });
            }
        }
    }
    if (panels.size() > 2) {
        GameObject* offers = panels[2];
        NoAdsPack* noAds = BuildNoAds(offers, "NoAdsPack", "no_ads_pack", "Shop/NoAds",
                                      "NoAdsBuyButton", {0, 560});
        // Placed at the same spot as the normal card, so only one of the two should be active at a
        // time.
        NoAdsPack* discount = BuildNoAds(offers, "NoAdsPackDiscount", "no_ads_pack_discount",
                                         "Shop/NoAdsSale", "NoAdsDiscountBuyButton", {0, 560});
        state->noAdsPack.Reset(noAds);
        state->noAdsPackDiscount.Reset(discount);
        // The offer cards stand 290 apart, at 560, 270 and -20; at 260 high that leaves 30 between
        // them.
        GameObject* x2Card = Card("X2SpeedPack", offers, {1000, 260}, {0, 270});
        auto* x2 = x2Card->AddComponent<X2SpeedPack>();
        AddImage(Box("Icon", x2Card, {140, 140}, {-380, 0}), "icon_x2_speed", false);
        Label("Title", x2Card, {460, 160}, {-60, 0}, "Shop/X2Speed", 40);
        x2->buyButton.Reset(
            Pressed(MakeButton("X2SpeedBuyButton", x2Card, {280, 120}, {340, 0}, "button_green",
                               PriceOf(X2SpeedPack::kProductId), 40)));
        state->x2SpeedPack.Reset(x2);

        GameObject* exchangeCard = Card("ExchangeGemsForCoinsPack", offers, {1000, 260}, {0, -20});
        auto* exchange = exchangeCard->AddComponent<ExchangeGemsForCoinsPack>();
        // The price comes from the content and replaces the component's default. The two "0"
        // labels below are filled in by the pack's Init.
        exchange->gemAmount = data.exchangeGemAmount;
        AddImage(Box("GemIcon", exchangeCard, {90, 90}, {-420, 40}), "icon_gem", false);
        exchange->gemAmountText.Reset(
            Label("GemAmount", exchangeCard, {200, 70}, {-280, 40}, "0", 44, true));
        Label("Arrow", exchangeCard, {80, 70}, {-150, 40}, ">", 50, true);
        GameObject* coinIcon = Box("CoinIcon", exchangeCard, {90, 90}, {-60, 40});
        AddImage(coinIcon, "icon_coin", false);
        // The exchange passes this transform along when it adds the coins; without it the card's
        // own transform is used.
        exchange->coinAmountTransform.Reset(coinIcon->GetTransform());
        exchange->coinAmountText.Reset(
            Label("CoinAmount", exchangeCard, {260, 70}, {110, 40}, "0", 44, true));
        Label("Title", exchangeCard, {600, 60}, {-150, -60}, "Shop/Exchange", 36);
        Button* button = Pressed(MakeButton("ExchangeButton", exchangeCard, {280, 120}, {340, 0},
                                            "button_green", "Shop/ExchangeButton", 40));
        // ExchangeGemsForCoinsPack::Init tells this component whether the gems suffice, so it
        // needs the button, the image and both sprites.
        auto* status = button->GetGameObject()->AddComponent<ButtonStatus>();
        status->button.Reset(button);
        status->image.Reset(button->GetGameObject()->GetComponent<Image>());
        status->onSprite = "button_green";
        status->offSprite = "button_gray";
        exchange->exchangeButton.Reset(status);
        state->exchangeGemsForCoinsPack.Reset(exchange);

        if (purchases) {
            Ref<NoAdsPack> a(noAds), b(discount);
            Ref<X2SpeedPack> x(x2);
            purchases->SetGrant("no_ads_pack", [a] {
                NoAdsPack* live = a.Get();
                if (live) live->OnPurchaseNoAds();
                return live != nullptr;
            });
            // Registered apart from the normal product because each callback checks its own card;
            // the grant itself is the same.
            purchases->SetGrant("no_ads_pack_discount", [b] {
                NoAdsPack* live = b.Get();
                if (live) live->OnPurchaseNoAds();
                return live != nullptr;
            });
            purchases->SetGrant(X2SpeedPack::kProductId, [x] {
                X2SpeedPack* live = x.Get();
                if (live) live->OnPurchase();
                return live != nullptr;
            });
        }
    }
    // Covers the whole catalogue, including products without a card, and runs however many panels
    // there are.
    if (purchases)
        for (const StoreProduct& p : data.products) purchases->SetProduct(p);
    // Every panel starts hidden, and Build opens none, so showing a tab has to activate its panel.
    for (GameObject* panel : panels) panel->SetActive(false);
}

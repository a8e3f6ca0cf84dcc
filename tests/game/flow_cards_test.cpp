// The cards screen as a player meets it: tiles of the owned stat cards with their copies toward
// the next level, the detail popup's upgrade and browsing, upgrade-all, and the summon link.
#include <string>

#include "flow_fixture.h"
#include "progression/cards/CardsState.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/StatCardContent.h"
#include "progression/cards/UpgradeStatCardButton.h"
#include "progression/cards/UpgradeStatCardPopup.h"

namespace {
class CardsScreenTest : public FlowTest {
protected:
    StatCard* Card(size_t i) const { return StatCardContent::Cards()[i]; }
    CardsState* Cards() const { return GameStateController::Instance()->cardsState.Get(); }
    std::string TextOf(const std::string& name) const {
        GameObject* o = Input::FindUIObject(name);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->Rendered() : "<none>";
    }
    void OpenCards() {
        ASSERT_TRUE(Click("NavButton3"));
        RunSeconds(0.5);
        ASSERT_TRUE(Cards()->IsActiveAndEnabled());
    }
};

TEST_F(CardsScreenTest, ATileShowsItsCopiesAndThePopupLevelsTheCardWithoutSpendingThem) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
    // R = [0, 1, 2, 3, ...]: with 4 copies after the first, level 0 can rise twice.
    Card(0)->SetOpened(true);
    Card(0)->SetQuantity(4);
    Card(1)->SetOpened(true);
    Boot();
    OpenCards();
    const std::string tile = "StatTile_" + Card(0)->id;
    EXPECT_EQ(TextOf("CardsState/CardAmount"), "2/8");
    EXPECT_EQ(TextOf(tile + "/CardAmountSlider/CardAmount"), "4/1");
    auto shown = [this](const Ref<Image>& image) { return image->GetGameObject()->ActiveSelf(); };
    UpgradeStatCardButton* first = Cards()->Tiles().front();
    EXPECT_TRUE(shown(first->isNewCardImage));
    EXPECT_TRUE(shown(first->canUpgradeIcon));
    ASSERT_TRUE(Click(tile));
    auto* popup = WaitForPopup<UpgradeStatCardPopup>(2);
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5);
    EXPECT_TRUE(Card(0)->CheckedInformation());
    EXPECT_FALSE(popup->previousCardButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(popup->nextCardButton->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Click("UpgradeCardButton"));
    EXPECT_EQ(Card(0)->Level(), 1);
    EXPECT_EQ(Card(0)->Quantity(), 4);
    EXPECT_EQ(TextOf("UpgradeStatCardPopup/Panel/CardAmountSlider/CardAmount"), "3/2");
    ASSERT_TRUE(Click("UpgradeCardButton"));
    EXPECT_EQ(Card(0)->Level(), 2);
    EXPECT_EQ(TextOf("UpgradeStatCardPopup/Panel/CardAmountSlider/CardAmount"), "1/3");
    EXPECT_FALSE(Pressable("UpgradeCardButton"));
    ASSERT_TRUE(Click("UpgradeStatCardPopup/Panel/NextCardButton"));
    EXPECT_EQ(popup->upgradeCardButton->statCard, Card(1));
    popup->Close();
    RunSeconds(0.6);
    EXPECT_FALSE(shown(first->isNewCardImage));
    EXPECT_EQ(TextOf(tile + "/CardAmountSlider/CardAmount"), "1/3");
}

TEST_F(CardsScreenTest, UpgradeAllStopsWhereTheCopiesEnd) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
    Card(0)->SetOpened(true);
    Card(0)->SetQuantity(4);
    Boot();
    OpenCards();
    ASSERT_TRUE(Pressable("UpgradeAllButton"));
    ASSERT_TRUE(Click("UpgradeAllButton"));
    // 4 copies: level 1 takes 1, level 2 takes 2, level 3 would take 3 more.
    EXPECT_EQ(Card(0)->Level(), 2);
    EXPECT_EQ(Card(0)->Quantity(), 4);
    EXPECT_FALSE(Pressable("UpgradeAllButton"));
}

TEST_F(CardsScreenTest, WithNoCardOwnedTheScreenCountsNoneAndItsLinkOpensTheSummonPanel) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
    Boot();
    OpenCards();
    EXPECT_EQ(TextOf("CardsState/CardAmount"), "0/8");
    ASSERT_TRUE(Click("CardsState/SummonButton"));
    RunSeconds(0.5);
    EXPECT_EQ(GameStateController::Instance()->currentMainGamePanelId,
              GameStateController::kShopPanelId);
    EXPECT_NE(Input::FindUIObject("SummonX10"), nullptr);
}
}  // namespace

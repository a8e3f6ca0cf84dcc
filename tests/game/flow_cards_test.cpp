// The cards screen as a player meets it: tiles of the owned stat cards with their copies toward
// the next level, the detail popup's upgrade and browsing, upgrade-all, the owned effects, and
// the summon link.
#include <algorithm>
#include <string>

#include "battle/campaign/Timeline.h"
#include "battle/units/Ally.h"
#include "battle/weapons/Weapon.h"
#include "core/modifiers/CardStatModifier.h"
#include "core/modifiers/ModifierController.h"
#include "flow_fixture.h"
#include "progression/cards/CardsState.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/StatCardContent.h"
#include "progression/cards/UpgradeStatCardButton.h"
#include "progression/cards/UpgradeStatCardPopup.h"

namespace {
// Each test seeds the save and the card objects first, then boots, opens the screen and compares
// what the labels show with what the cards hold. The last test reads the modifiers directly and
// never opens the screen.
class CardsScreenTest : public FlowTest {
protected:
    // Works before Boot, which is how the tests seed ownership and copies. The index is not
    // checked, and its order is the one the popup browses in.
    StatCard* Card(size_t i) const { return StatCardContent::Cards()[i]; }
    CardsState* Cards() const { return GameStateController::Instance()->cardsState.Get(); }
    std::string TextOf(const std::string& name) const {
        GameObject* o = Input::FindUIObject(name);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->Rendered() : "<none>";
    }
    void OpenCards() {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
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
    // A second owned card makes the count 2 of 8 and gives the popup a neighbour to browse to.
    Card(1)->SetOpened(true);
    Boot();
    OpenCards();
    const std::string tile = "StatTile_" + Card(0)->id;
    EXPECT_EQ(TextOf("CardsState/CardAmount"), "2/8");
    EXPECT_EQ(TextOf(tile + "/CardAmountSlider/CardAmount"), "4/1");
    auto shown = [this](const Ref<Image>& image) { return image->GetGameObject()->ActiveSelf(); };
    // This pointer is read again after the popup closes, so the tile must survive the upgrades
    // made in between.
    UpgradeStatCardButton* first = Cards()->Tiles().front();
    EXPECT_TRUE(shown(first->isNewCardImage));
    EXPECT_TRUE(shown(first->canUpgradeIcon));
    ASSERT_TRUE(Click(tile));
    auto* popup = WaitForPopup<UpgradeStatCardPopup>(2);
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5);
    // Opening the popup is enough to mark the card as looked at; no upgrade has been pressed yet.
    EXPECT_TRUE(Card(0)->CheckedInformation());
    EXPECT_FALSE(popup->previousCardButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(popup->nextCardButton->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Click("UpgradeCardButton"));
    EXPECT_EQ(Card(0)->Level(), 1);
    // Quantity stays the total ever held. The slider subtracts what the reached levels took: 4 - 1
    // = 3 toward 2, then 3 - 2 = 1 toward 3.
    EXPECT_EQ(Card(0)->Quantity(), 4);
    EXPECT_EQ(TextOf("UpgradeStatCardPopup/Panel/CardAmountSlider/CardAmount"), "3/2");
    ASSERT_TRUE(Click("UpgradeCardButton"));
    EXPECT_EQ(Card(0)->Level(), 2);
    EXPECT_EQ(TextOf("UpgradeStatCardPopup/Panel/CardAmountSlider/CardAmount"), "1/3");
    EXPECT_FALSE(Pressable("UpgradeCardButton"));
    // What the card gives now, and its rise at the next level, in the stat's unit.
    EXPECT_NE(popup->cardValueText->text.find("+6%"), std::string::npos)
        << popup->cardValueText->text;
    // Level 0 gives 2% and level 2 gives 6%, so a level adds 2 and the next would give 8%.
    EXPECT_NE(popup->cardValueText->text.find("(+2%)"), std::string::npos);
    ASSERT_TRUE(Click("UpgradeStatCardPopup/Panel/NextCardButton"));
    // Browsing rebinds the open popup to the next card, so the same popup pointer stays valid.
    EXPECT_EQ(popup->upgradeCardButton->statCard, Card(1));
    popup->Close();
    RunSeconds(0.6);
    EXPECT_FALSE(shown(first->isNewCardImage));
    EXPECT_EQ(TextOf(tile + "/CardAmountSlider/CardAmount"), "1/3");
}

TEST_F(CardsScreenTest, UpgradeAllStopsWhereTheCopiesEndAndTheOwnedEffectsFollow) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
    Card(0)->SetOpened(true);
    Card(0)->SetQuantity(4);
    Boot();
    OpenCards();
    // No level yet: damage +2 % from the card's level 0.
    auto line = [] {
        // Looked up afresh on each call, so the text read after the upgrade is the current first
        // row; no rows gives an empty string.
        GameObject* lines = Input::FindUIObject("CardsState/OwnedEffects/Lines");
        auto children = lines ? lines->Children() : std::vector<GameObject*>{};
        return children.empty() ? std::string() : children[0]->GetComponent<Text>()->text;
    };
    // rfind with position 0 is a starts-with test; the rest of the row's wording is left free.
    EXPECT_EQ(line().rfind("+2%", 0), 0u) << line();
    ASSERT_TRUE(Pressable("UpgradeAllButton"));
    ASSERT_TRUE(Click("UpgradeAllButton"));
    // 4 copies: level 1 takes 1, level 2 takes 2, level 3 would take 3 more.
    EXPECT_EQ(Card(0)->Level(), 2);
    EXPECT_EQ(Card(0)->Quantity(), 4);
    // One press took both affordable levels; the 1 copy left is short of the 3 needed.
    EXPECT_FALSE(Pressable("UpgradeAllButton"));
    EXPECT_EQ(line().rfind("+6%", 0), 0u) << line();
}

TEST_F(CardsScreenTest, WithNoCardOwnedTheScreenCountsNoneAndItsLinkOpensTheSummonPanel) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
    Boot();
    OpenCards();
    EXPECT_EQ(TextOf("CardsState/CardAmount"), "0/8");
    // Ownership decides whether a row exists, not level: an owned card at level 0 already has its
    // +2% row.
    EXPECT_TRUE(Input::FindUIObject("CardsState/OwnedEffects/Lines")->Children().empty());
    ASSERT_TRUE(Click("CardsState/SummonButton"));
    RunSeconds(0.5);
    EXPECT_EQ(GameStateController::Instance()->currentMainGamePanelId,
              GameStateController::kShopPanelId);
    EXPECT_NE(Input::FindUIObject("SummonX10"), nullptr);
}
}  // namespace

namespace {
TEST_F(CardsScreenTest, AStatCardsLevelFeedsItsStatOnlyOnceOwned) {
    Boot();
    StatCard* damage = StatCardContent::Find("Stat_Card_Ally_Damage");
    Modifier* modifier = StatCardContent::ModifierOf("Ally_Damage");
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(modifier, nullptr);
    // Level is set before ownership on purpose, to show that a level alone contributes nothing.
    damage->SetLevel(2);
    EXPECT_FLOAT_EQ(modifier->Value(), 0) << "not owned";
    damage->SetOpened(true);
    // The modifier holds percentage points, 2 * (2 + 1) = 6, matching the "+6%" on screen.
    EXPECT_FLOAT_EQ(modifier->Value(), 6);
    // The army's damage lists it, and the stat-change bars watch it with the mastery tree's.
    const Age* age = Data()->timelines[0]->ages[0];
    const Weapon* weapon = age->allies[0]->weapons[0].Get();
    const auto& list = *weapon->damage.modifiers;
    // Compared by pointer: the weapon must list this very modifier object, not one of equal value.
    EXPECT_NE(std::find(list.begin(), list.end(), modifier), list.end());
    int watched = 0;
    for (const ModifierValueChange& group : ModifierController::Instance()->modifierValueChanges)
        watched += std::count(group.modifiers.begin(), group.modifiers.end(), modifier);
    // Summed over all groups, so 0 would mean unwatched and 2 a modifier listed twice.
    EXPECT_EQ(watched, 1);
    // Adding or removing a watched group means updating this total.
    EXPECT_EQ(ModifierController::Instance()->modifierValueChanges.size(), 8u);
}
}  // namespace

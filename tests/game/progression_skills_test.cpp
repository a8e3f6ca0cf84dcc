// The skills screen: slots (locked, empty, holding a card), equip, replace and unequip through
// the popups, the star-up of every card, the tiles' copies toward the next star, and the popup's
// browsing and "new" badge.
#include <string>

#include "battle/skills/SkillCardController.h"
#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardContent.h"
#include "core/ui/UIController.h"
#include "flow_fixture.h"
#include "progression/skills/ChangeSkillSlotPopup.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/SkillsState.h"
#include "progression/skills/UpgradeSkillCardButton.h"
#include "progression/skills/UpgradeSkillPopup.h"

namespace {
// Works the skills screen and its two popups by clicks and compares the slots, tiles and cards
// afterwards. Clicking a card's tile opens the upgrade popup; its equip button leads to a second
// popup where the slot is chosen, and the result shows in the screen's own slots. Cards are opened
// or given copies before the screen is opened. The helpers let time run after each click, so that
// a popup has finished moving before the next one.
class SkillsScreenTest : public FlowTest {
protected:
    SkillsState* Skills() const { return GameStateController::Instance()->skillsState.Get(); }
    SkillCardSlot* Slot(int i) const { return Skills()->Slots()[static_cast<size_t>(i)]; }
    void OpenSkills() {
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
        Boot();
        ASSERT_TRUE(Click("NavButton3"));
        RunSeconds(0.5);
        ASSERT_TRUE(Click("CardsPanel/SubTabs/SubTab1"));
        RunSeconds(0.5);
        ASSERT_TRUE(Skills()->IsActiveAndEnabled());
    }
    // Null means that the tile could not be clicked or the popup did not appear within the wait.
    UpgradeSkillPopup* OpenCard(const std::string& id) {
        if (!Click("SkillTile_" + id)) return nullptr;
        auto* popup = WaitForPopup<UpgradeSkillPopup>(2);
        RunSeconds(0.6);
        return popup;
    }
    // Equips the card through the popups into the slot-choice popup's slot `slot`.
    bool Equip(const std::string& id, int slot) {
        // The result says only that the slot was clicked, not that the card went in: choosing the
        // locked slot also returns true.
        if (!OpenCard(id) || !Click("EquipButton")) return false;
        if (!WaitForPopup<ChangeSkillSlotPopup>(2)) return false;
        RunSeconds(0.5);
        // The path names the popup because the screen behind it has slots with the same names.
        bool clicked = Click("ChangeSkillSlotPopup/Panel/SkillCardSlot_" + std::to_string(slot));
        RunSeconds(0.6);
        return clicked;
    }
    // A missing object counts as not shown, so an unset reference does not crash the test.
    static bool Shown(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
};

TEST_F(SkillsScreenTest, SlotsShowTheirLookAndALockedSlotSaysHowToOpenIt) {
    OpenSkills();
    ASSERT_EQ(Skills()->Slots().size(), 4u);
    // The first three slots hold cards from the start; the fourth is locked, which is a different
    // look from empty.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Slot(i)->equippedObject)) << i;
        EXPECT_FALSE(Shown(Slot(i)->lockObject)) << i;
    }
    EXPECT_TRUE(Shown(Slot(3)->lockObject));
    EXPECT_FALSE(Shown(Slot(3)->emptyObject));
    EXPECT_FALSE(Slot(3)->skillIconImage->GetGameObject()->ActiveSelf());
    const int before = UIController::Instance()->NotificationCount();
    ASSERT_TRUE(Click("SkillsState/SkillCardSlot_3"));
    // The locked slot answers with a notification and opens no popup.
    EXPECT_EQ(UIController::Instance()->NotificationCount(), before + 1);
    EXPECT_EQ(UIController::Instance()->LastNotification().localizedString, "Unlock/Mastery");
    EXPECT_EQ(FindObjectOfType<UpgradeSkillPopup>(), nullptr);
    // A slot holding a card opens that card's popup.
    ASSERT_TRUE(Click("SkillsState/SkillCardSlot_1"));
    auto* popup = WaitForPopup<UpgradeSkillPopup>(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->upgradeSkillCardButton->skillCard->id, "Meteorite");
}

TEST_F(SkillsScreenTest, EquipReplaceAndUnequipMoveOnlyTheSlotsTheyName) {
    SkillCardContent::Find("Freeze")->SetOpened(true);
    SkillCardContent::Find("Web")->SetOpened(true);
    OpenSkills();
    // The slots are the card ids expected in the first three places after the step, with an empty
    // string for an empty slot. An unequip step names no slot, so its -1 is never used.
    struct Step {
        const char* action;
        const char* card;
        int slot;
        const char* slots[3];
    };
    // Each step builds on the one before. From Freeze, Meteorite, Heal, putting Burn in slot 2
    // pushes out Heal alone; unequipping Meteorite empties slot 1 without moving Burn, and Web
    // then fills the gap.
    const Step steps[] = {
        {"equip", "Freeze", 0, {"Freeze", "Meteorite", "Heal"}},
        {"equip", "Burn", 2, {"Freeze", "Meteorite", "Burn"}},
        {"unequip", "Meteorite", -1, {"Freeze", "", "Burn"}},
        {"equip", "Web", 1, {"Freeze", "Web", "Burn"}},
        // A locked slot takes nothing.
        {"equip", "Heal", 3, {"Freeze", "Web", "Burn"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.action << " " << s.card << " " << s.slot);
        if (std::string(s.action) == "equip") {
            ASSERT_TRUE(Equip(s.card, s.slot));
            // The slot popup may still be open after a refused choice and would be in the way of
            // the next step.
            if (auto* open = FindObjectOfType<ChangeSkillSlotPopup>()) {
                open->Close();
                RunSeconds(0.6);
            }
        } else {
            ASSERT_NE(OpenCard(s.card), nullptr);
            ASSERT_TRUE(Click("UnequipButton"));
            RunSeconds(0.6);
        }
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->SkillCardIsEquipped(), s.slots[i]) << i;
        EXPECT_TRUE(Slot(3)->SkillCardIsEquipped().empty());
    }
    // The replaced card's tile lost its label; the equipped ones have it.
    auto label = [this](const std::string& id) {
        return Skills()->FindTile(id)->equippedText->GetGameObject()->ActiveSelf();
    };
    EXPECT_FALSE(label("Meteorite"));
    EXPECT_FALSE(label("Heal"));
    EXPECT_TRUE(label("Freeze"));
    EXPECT_TRUE(label("Web"));
}

TEST_F(SkillsScreenTest, StarUpAllRaisesACardSeveralStarsWithoutSpendingCopies) {
    SkillCard* burn = SkillCardContent::Find("Burn");
    // Stars need 0, 2, 4, 6, 8 copies: 12 copies reach star 3.
    burn->SetQuantity(12);
    OpenSkills();
    // At star 0 all 12 copies count toward the 2 that the first star needs.
    EXPECT_EQ(Input::FindUIObject("SkillTile_Burn/CardAmountSlider/CardAmount")
                  ->GetComponent<Text>()
                  ->text,
              "12/2");
    ASSERT_TRUE(Pressable("UpgradeStarAllButton"));
    ASSERT_TRUE(Click("UpgradeStarAllButton"));
    // The three stars need 2 + 4 + 6 = 12 copies, exactly what is held, so one click climbs all of
    // them.
    EXPECT_EQ(burn->Star(), 3);
    // The quantity stays whole: a star is reached by the total ever needed, not bought with
    // copies.
    EXPECT_EQ(burn->Quantity(), 12);
    EXPECT_FALSE(Pressable("UpgradeStarAllButton"));
    // Copies toward star 4 are those beyond the first three stars' needs.
    EXPECT_EQ(Input::FindUIObject("SkillTile_Burn/CardAmountSlider/CardAmount")
                  ->GetComponent<Text>()
                  ->text,
              "0/8");
    int stars = 0;
    for (const auto& star : Skills()->FindTile("Burn")->starImages)
        stars += star->GetGameObject()->ActiveSelf();
    EXPECT_EQ(stars, 3);
}

TEST_F(SkillsScreenTest, ThePopupLevelsForPotionsClearsTheBadgeAndBrowsesTheTiles) {
    KeyValueStore::SetString("EnhancementPotion", "100");
    SkillCard* burn = SkillCardContent::Find("Burn");
    OpenSkills();
    // Looks the tile up on each call, so it reads the badge as it is at that moment.
    auto badge = [this] {
        return Skills()->FindTile("Burn")->isNewCardImage->GetGameObject()->ActiveSelf();
    };
    EXPECT_TRUE(badge());
    UpgradeSkillPopup* popup = OpenCard("Burn");
    ASSERT_NE(popup, nullptr);
    // Opening the popup is enough to mark the card as seen.
    EXPECT_TRUE(burn->CheckedInformation());
    // Burn is the first tile, so there is no card to go back to.
    EXPECT_FALSE(popup->previousCardButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->skillCardStarEffectElements.size(), 4u);
    ASSERT_TRUE(Pressable("UpgradeLevelButton"));
    ASSERT_TRUE(Click("UpgradeLevelButton"));
    ASSERT_TRUE(Click("UpgradeLevelButton"));
    EXPECT_EQ(burn->Level(), 2);
    // The two levels cost 75 of the 100 potions together.
    EXPECT_EQ(GameContent::FindItem("EnhancementPotion")->Quantity(), 25);
    // 75 for the next level: not enough.
    EXPECT_FALSE(Pressable("UpgradeLevelButton"));
    ASSERT_TRUE(Click("UpgradeSkillPopup/Panel/NextCardButton"));
    // Browsing changes the card within the same popup, so the pointer taken earlier is still the
    // one to ask.
    EXPECT_EQ(popup->upgradeSkillCardButton->skillCard->id, "Freeze");
    popup->Close();
    RunSeconds(0.6);
    EXPECT_FALSE(badge());
}
}  // namespace

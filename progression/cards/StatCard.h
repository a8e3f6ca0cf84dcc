// A stat card: a collectible card whose level raises one of the player's stats (through the card
// stat modifiers that list it). Its progress lives in the store under the card's id; copies are
// counted cumulatively and never removed by a level-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progression/cards/Card.h"

class StatCard : public Card {
public:
    std::string cardNameLocalizedString;
    std::string cardInforLocalizedString;
    // Entry k is the number of copies that reaching level k takes; levels run from 0 to the
    // list's count - 1.
    std::vector<int32_t> cardAmountRequiredPerLevels;

    // Stored progress: every read asks the store, every write goes to it at once.
    int64_t Quantity() const override;
    void SetQuantity(int64_t value) override;
    bool Opened() const override;
    void SetOpened(bool value) override;
    int32_t Level() const override;
    void SetLevel(int32_t value) override;
    bool IsNew() const override;
    void SetIsNew(bool value) override;
    int32_t MaxAmount() const override;
    void SetMaxAmount(int32_t value) override;
    // The player has opened the card's details; until then its tile shows a "new" badge.
    bool CheckedInformation() const;
    void SetCheckedInformation(bool value);
    // The store keys of a card id, for the cloud snapshot and tests.
    static std::vector<std::string> StoreKeys(const std::string& id);

    // Drawn only once more than two battles have been played.
    bool SummonCondition() const override;
    // Fewer copies than the whole list asks for.
    bool CanSummonMore() const override;

    // Grants copies one at a time: the first opens the card, the next ones count up to what the
    // levels need, and the rest become the alternative reward (placement "card_max"). With a
    // start point each counted copy flies one icon and runs `iconMoveComplete` when it lands.
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    // Takes copies away; never below 0.
    void Spend(int64_t amount, Text* quantityText = nullptr,
               const std::string& placement = "") override;

    // Levelling: copies left beyond what the current level took, and the tests on them.
    int64_t CopiesLeft() const;
    bool IsAtLastLevel() const;
    // The copies the next level takes (0 at the last level).
    int32_t CopiesForNextLevel() const;
    bool CanLevelUp() const;
};

/*
 * Fills the detail popup from a tile of the cards screen and carries out level-ups and browsing.
 * Init binds the popup to the tile, and Close, OnUpgradeCard and OnUpgradeOtherCard then work on
 * that bound tile. The card itself holds the progress, so after a change the tile and the popup
 * are simply drawn again from it. Without a screen or a matching tile, Init leaves the popup as it
 * was.
 */
#include "progression/cards/UpgradeStatCardPopup.h"

#include <algorithm>

#include "core/modifiers/CardStatModifier.h"
#include "core/modifiers/ModifierController.h"
#include "core/screens/GameStateController.h"
#include "core/utilities/Utilities.h"
#include "progression/cards/CardsState.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/UpgradeStatCardButton.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/CardTierInfor.h"

namespace {
CardsState* Screen() {
    GameStateController* states = GameStateController::Instance();
    return states ? states->cardsState.Get() : nullptr;
}
}  // namespace

std::string UpgradeStatCardPopup::CardValueText(const StatCard& card) {
    const bool last = card.IsAtLastLevel();
    const int32_t levels = static_cast<int32_t>(card.cardAmountRequiredPerLevels.size());
    // Index of the value in force, held to the last entry at the last level: three levels give 2.
    const int32_t i = last ? levels - 1 : card.Level();
    std::string out;
    // Walks the modifiers placed in the stat groups rather than the card content, so a stat shows
    // up once its modifier is in a group. A modifier found in two groups gives two lines.
    for (const ModifierValueChange& group : ModifierController::Instance()->modifierValueChanges)
        for (const Modifier* modifier : group.modifiers) {
            auto* stat = dynamic_cast<const CardStatModifier*>(modifier);
            if (!stat) continue;
            for (const CardUpgradeValues& entry : stat->cardUpgradeValues) {
                if (entry.card != &card || i < 0) continue;
                // Content has a value for every level; a short list shows what it has.
                const auto& values = entry.values;
                if (values.empty()) continue;
                // Holds the index inside a short list: level 4 with two values reads entry 1, and
                // the test below then adds no rise. With values 5, 10, 15 at level 1 the line
                // shows 10 and a rise of 5.
                const size_t now = std::min(static_cast<size_t>(i), values.size() - 1);
                std::string rise;
                if (!last && now + 1 < values.size())
                    rise = "<color=#01FF00>(+" +
                           Utilities::DefaultNumberText(values[now + 1] - values[now]) +
                           group.typeModifierString + ")</color> ";
                if (!out.empty()) out += "\n";
                out += "+" + Utilities::DefaultNumberText(values[now]) + group.typeModifierString +
                       rise + Utilities::GetLocalizedString(group.statDescriptionLocalizedString);
            }
        }
    return out;
}

void UpgradeStatCardPopup::Init(UpgradeStatCardButton* target) {
    CardsState* screen = Screen();
    if (!screen || !target) return;
    const std::vector<UpgradeStatCardButton*> tiles = screen->Tiles();
    // Matches by card, not by tile, so the target may be another button showing the same card. The
    // test also ensures that the tile found has a card to dereference below.
    auto found = std::find_if(tiles.begin(), tiles.end(), [&](UpgradeStatCardButton* tile) {
        return tile->statCard && tile->statCard == target->statCard;
    });
    if (found == tiles.end()) return;
    UpgradeStatCardButton* tile = *found;
    // From here on the other handlers act on this tile.
    upgradeCardButton.Reset(tile);
    UpdateButtonStatus(static_cast<int>(found - tiles.begin()));
    StatCard& card = *tile->statCard;
    if (Image* icon = cardIconImage.Get()) icon->SetSprite(card.iconSprite);
    Utilities::SetLocalizedParameterValue(cardLevelText.Get(), "x",
                                          std::to_string(card.Level() + 1));
    if (const CardTierInfor* tier = CardSystemController::Instance()->GetCardTierInfor(&card)) {
        if (Text* text = cardTierText.Get()) text->SetTerm(tier->tierLocalizedString);
        if (Image* image = cardTierImage.Get()) image->SetSprite(tier->tierSprite);
    }
    // Must come before tile->Init below, which reads this flag to decide whether the tile still
    // shows its badge.
    card.SetCheckedInformation(true);
    if (Image* badge = isNewCardImage.Get()) badge->GetGameObject()->SetActive(false);
    UpgradeStatCardButton::ShowCopies(card, cardAmountText.Get(), cardAmountFillSlider.Get(),
                                      tile->maxLevelLocalizedString);
    if (Image* mark = canUpgradeIconImage.Get())
        mark->GetGameObject()->SetActive(card.CanLevelUp());
    tile->Init(&card);
    if (Text* name = cardNameText.Get()) name->SetTerm(card.cardNameLocalizedString);
    if (Text* description = descriptionText.Get())
        description->SetTerm(card.cardInforLocalizedString);
    if (ButtonStatus* button = upgradeButton.Get()) button->Init(card.CanLevelUp());
    if (Text* value = cardValueText.Get()) {
        value->SetTerm("");
        value->SetText(CardValueText(card));
    }
}

// With five tiles, index 0 hides the previous button and index 4 hides the next one. Without a
// screen the count is 0 and the next button is hidden for index 0 and up.
void UpgradeStatCardPopup::UpdateButtonStatus(int targetIndex) {
    CardsState* screen = Screen();
    const int count = screen ? static_cast<int>(screen->Tiles().size()) : 0;
    if (Button* next = nextCardButton.Get())
        next->GetGameObject()->SetActive(targetIndex < count - 1);
    if (Button* previous = previousCardButton.Get())
        previous->GetGameObject()->SetActive(targetIndex > 0);
}

// Redraws the bound tile before closing, so the screen shows the card as the popup left it.
void UpgradeStatCardPopup::Close() {
    if (UpgradeStatCardButton* tile = upgradeCardButton.Get()) tile->Init(tile->statCard);
    BigPopup::Close();
}

void UpgradeStatCardPopup::OnUpgradeCard() {
    UpgradeStatCardButton* tile = upgradeCardButton.Get();
    StatCard* card = tile ? tile->statCard : nullptr;
    // The button is on only when the copies allow it; a stray press changes nothing.
    if (!card || !card->CanLevelUp()) return;
    // The level is written first, because the redraws below read it back from the card.
    card->SetLevel(card->Level() + 1);
    // Redrawn here as well, since the popup's Init returns early when the screen has no tile for
    // the card.
    tile->Init(card);
    Init(tile);
    if (CardsState* screen = Screen()) screen->UpdateUI();
}

void UpgradeStatCardPopup::OnUpgradeOtherCard(int amount) {
    CardsState* screen = Screen();
    UpgradeStatCardButton* tile = upgradeCardButton.Get();
    if (!screen || !tile) return;
    const std::vector<UpgradeStatCardButton*> tiles = screen->Tiles();
    auto at = std::find(tiles.begin(), tiles.end(), tile);
    if (at == tiles.end()) return;
    // Browsing does not wrap around: from tile 0, -1 gives -1 and the call ends at the range
    // check.
    const int target = static_cast<int>(at - tiles.begin()) + amount;
    if (target < 0 || target >= static_cast<int>(tiles.size())) return;
    UpdateButtonStatus(target);
    Init(tiles[static_cast<size_t>(target)]);
}

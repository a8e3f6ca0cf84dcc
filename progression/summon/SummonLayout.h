// The summoning built by code: the shop's summon panel with its buttons, the card views of the
// summon result, and the result, odds and insurance popups.
#pragma once

class GameObject;
class PopupController;
class ShopState;
class SummonUI;

namespace SummonLayout {
// The card view templates of every summon group and the three summon popups; templates are
// kept alive by `popups`.
void BuildPopups(PopupController* popups);
// The summon panel on the shop screen, with the buttons the summon content lists.
SummonUI* BuildPanel(ShopState* shop);
}  // namespace SummonLayout

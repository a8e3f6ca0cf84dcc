#include "progression/shop/ShopState.h"

#include "engine/core/GameObject.h"
#include "progression/summon/SummonUI.h"

void ShopState::OnShow() {
    State::OnShow();
    if (SummonUI* panel = summonUI.Get()) panel->Init();
}

void ShopState::FocusToSummon() {
    if (SummonUI* panel = summonUI.Get()) {
        panel->GetGameObject()->SetActive(true);
        panel->Init();
    }
}

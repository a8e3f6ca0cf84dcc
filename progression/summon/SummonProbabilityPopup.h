// The odds popup: the tiers' chances at one summon level, browsed level by level, and the
// chances of the first tier's groups.
#pragma once

#include <cstdint>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SummonProbabilityElementUI;

class SummonProbabilityPopup : public BigPopup {
public:
    static constexpr Color kOnColor{1, 1, 1, 1};
    static constexpr Color kOffColor{150.0f / 255, 150.0f / 255, 150.0f / 255, 1};

    const SummonProbabilityElementUI* summonProbabilityElementUITemplate = nullptr;
    Ref<Text> levelText;
    Ref<Transform> tierProbabilityTransform;
    Ref<Transform> itemProbabilityTransform;
    Ref<Button> nextLevelButton;
    Ref<Button> previousLevelButton;
    // The summon level shown, from 0.
    int32_t tmpId = 0;

    // Shows the odds of summon level `id`.
    void Init(int32_t id);
    // Moves the shown level by `amount`, kept within the levels.
    void OnChangeLevel(int32_t amount);
    // The number of levels the odds are listed for.
    static int32_t LevelCount();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void RemoveRows();
};

// The paid rename's button: its gem price, pressable exactly while the player holds that many
// gems (it follows the gem count live).
#pragma once

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Text.h"

class ChangeNicknameWithGemButton : public CoreBehaviour {
public:
    Ref<ButtonStatus> button;
    Ref<Text> priceText;
    int price = 50;

    void Init();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    uint64_t gemToken_ = 0;
};

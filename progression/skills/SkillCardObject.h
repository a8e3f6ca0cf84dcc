// A skill card's view in the summon result: icon (dimmed while not owned), level, badges, and
// the alternative reward in its place once the card is complete.
#pragma once

#include <vector>

#include "progression/summon/CardObject.h"

class SkillCardObject : public CardObject {
public:
    Ref<Image> iconImage;
    Ref<Image> isNewCardImage;
    Ref<Image> lockImage;
    Ref<Text> levelText;
    std::vector<Ref<GameObject>> ownedOnlyObjects;

    // The icon's tint: full colour when owned, grey otherwise (the tiles use it too).
    static constexpr float kNotOwnedGrey = 0.45f;
    static Color OwnedTint(bool opened);

    void Init(Card* card) override;
};

#include "progression/skills/SkillCardStarEffectElement.h"

#include "core/utilities/Utilities.h"

void SkillCardStarEffectElement::Init(const LocalizedTextInfor& info, bool opened) {
    const float g = opened ? 1.0f : kNotReachedGrey;
    const Color tint{g, g, g, 1};
    if (Text* text = effectText.Get()) {
        // The line shows the star's own term, whatever the template held.
        text->SetTerm(info.localizedString);
        text->useParameters = true;
        Utilities::SetLocalizedText(text, info);
        text->color = tint;
    }
    if (Image* star = starImage.Get()) star->color = tint;
}

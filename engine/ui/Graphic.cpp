/*
 * Works out the colour an element is drawn in and holds the colour helpers for it; DrawColor
 * recomputes from the current tint and groups on each call and leaves the color field unchanged.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c = color;
    if (GameObject* o = GetGameObject()) {
        // The usual case: the button sits on the same object as its look.
        for (auto* s : o->GetComponents<Selectable>())
            if (s->TargetGraphic() == this) {
                c = Multiply(c, s->CurrentTint());
                break;
            }
        c.a *= CanvasGroup::EffectiveAlpha(o);
    }
    return c;
}

namespace {
int Hex(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour; with eight, a last pair of 80 gives
    // 128 / 255, about 0.5.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = Hex(text[2 * i]), lo = Hex(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

Color Grayscale(Color c, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return c;
    // The weights add up to 1, so white stays white; pure red at amount 0.5 has a grey of 0.299
    // and becomes about (0.65, 0.15, 0.15).
    float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {c.r + (g - c.r) * amount, c.g + (g - c.g) * amount, c.b + (g - c.b) * amount, c.a};
}

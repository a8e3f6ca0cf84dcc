/*
 * Derives an image's size and colour from its sprite's palette entry, looked up anew on each call.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const {
    return Palette::Find(sprite).nativeSize;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Vector2 size = NativeSize();
    rt->SetSizeWithCurrentAnchors(0, size.x);
    rt->SetSizeWithCurrentAnchors(1, size.y);
}

Color Image::FinalColor() const {
    Color tint = DrawColor();
    Color base = Palette::Find(sprite).color;
    Color c = Multiply(base, tint);
    // Greying comes last, so it takes in the button tint as well and leaves alpha as multiplied.
    return Grayscale(c, grayscale);
}

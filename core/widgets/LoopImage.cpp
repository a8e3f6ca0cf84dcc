/*
 * Adds a step of game time to a texture offset each frame and writes it to the image's material.
 * The image is looked up once at start; without one, GetMaterial stays null and Tick does nothing.
 */
#include "core/widgets/LoopImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

Material* LoopImage::GetMaterial() const {
    Image* image = image_.Get();
    return image ? &image->material : nullptr;
}

void LoopImage::OnStarted() {
    Image* image = GetComponent<Image>();
    if (!image) {
        Log::Error("LoopImage on '{}': no image to scroll", Name());
        return;
    }
    // Every image holds its own copy of its material, so this one scrolls alone.
    image_.Reset(image);
    offsetX = 0;
    offsetY = 0;
    image->material.SetTextureOffset(Material::kMainTex, {0, 0});
}

void LoopImage::Tick() {
    Material* m = GetMaterial();
    if (!m) return;
    // At speed 1 a frame of 0.02 s moves the offset by 0.002.
    const float step = static_cast<float>(Time::DeltaTime()) * speed / 10;
    if (moveX) offsetX += step;
    if (moveY) offsetY += step;
    m->SetTextureOffset(Material::kMainTex, {offsetX, offsetY});
}

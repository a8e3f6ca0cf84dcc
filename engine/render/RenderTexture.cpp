/*
 * Holds a shared source texture and the region of it to show; Show and Release each raise the
 * version, and with no source Shown returns a default region.
 */
#include "engine/render/RenderTexture.h"

TextureRegion RenderTexture::Shown() const {
    if (!source_) return {};
    return {source_.get(), x_, y_, regionWidth_, regionHeight_, version_ + source_->Version()};
}

void RenderTexture::Show(std::shared_ptr<const Texture2D> source, int x, int y, int width,
                         int height) {
    source_ = std::move(source);
    x_ = x, y_ = y, regionWidth_ = width, regionHeight_ = height;
    ++version_;
}

void RenderTexture::Release() {
    source_.reset();
    ++version_;
}

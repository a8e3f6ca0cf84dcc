// The look of a renderer as data: its main texture with offset and scale (scrolling and tiling),
// and named shader numbers such as the hit flash and the fill phase. The window reads them; game
// code writes them.
#pragma once

#include <map>
#include <string>

#include "engine/math/Vector.h"

class Material {
public:
    // Names of the numbers the game's effects use.
    static constexpr const char* kFlashAmount = "_FlashAmount";
    static constexpr const char* kFillPhase = "_FillPhase";
    static constexpr const char* kMainTex = "_MainTex";

    std::string mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // The value set under `name`, or `fallback` when none was.
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    const std::map<std::string, float>& Floats() const { return floats_; }

    // Textures by property name; only the main texture is kept.
    void SetTexture(const std::string& name, std::string texture) {
        if (name == kMainTex) mainTexture = std::move(texture);
    }
    void SetTextureOffset(const std::string& name, Vector2 offset) {
        if (name == kMainTex) mainTextureOffset = offset;
    }
    void SetTextureScale(const std::string& name, Vector2 scale) {
        if (name == kMainTex) mainTextureScale = scale;
    }

    float FlashAmount() const { return GetFloat(kFlashAmount); }
    void SetFlashAmount(float amount) { SetFloat(kFlashAmount, amount); }
    float FillPhase() const { return GetFloat(kFillPhase); }
    void SetFillPhase(float phase) { SetFloat(kFillPhase, phase); }

private:
    std::map<std::string, float> floats_;
};

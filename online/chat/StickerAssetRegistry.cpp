/*
 * Turns the sticker list in the content file into a lookup the whole chat shares. LoadContent
 * parses the JSON into a list, which a registry takes through its stickerList member; BuildMap
 * then fills one function-local static from it. GetSticker and All are static and read that shared
 * state without a registry object. Until a non-empty list has been built they answer with a null
 * pointer and an empty vector.
 */
#include "online/chat/StickerAssetRegistry.h"

#include <map>
#include <optional>

#include "engine/animation/Skeleton.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
struct Registry {
    std::map<std::string, StickerAsset> byId;
    std::vector<StickerAsset> ordered;
};
std::optional<Registry>& TheRegistry() {
    static std::optional<Registry> registry;
    return registry;
}
}  // namespace

void StickerAssetRegistry::OnCreated() {
    CoreBehaviour::OnCreated();
    BuildMap();
}

void StickerAssetRegistry::BuildMap() {
    // A registry made empty (its list set after creation) waits for its list.
    if (TheRegistry() || stickerList.empty()) return;
    Registry registry;
    // emplace reports false for an id already held, so ids a, b, a give ordered = a, b and keep
    // the first a's animation.
    for (const StickerAsset& sticker : stickerList)
        if (registry.byId.emplace(sticker.stickerId, sticker).second)
            registry.ordered.push_back(sticker);
    TheRegistry() = std::move(registry);
}

// The pointer leads into the shared map, which BuildMap does not replace once filled; it dangles
// after ResetForTests.
const StickerAsset* StickerAssetRegistry::GetSticker(const std::string& stickerId) {
    if (TheRegistry()) {
        auto it = TheRegistry()->byId.find(stickerId);
        if (it != TheRegistry()->byId.end()) return &it->second;
    }
    Log::Warning("StickerAssetRegistry: no sticker \"{}\"", stickerId);
    return nullptr;
}

std::vector<StickerAsset> StickerAssetRegistry::All() {
    return TheRegistry() ? TheRegistry()->ordered : std::vector<StickerAsset>{};
}

void StickerAssetRegistry::ResetForTests() {
    TheRegistry().reset();
}

std::vector<StickerAsset> StickerAssetRegistry::LoadContent() {
    std::vector<StickerAsset> list;
    auto json = Content::ReadJson("online/stickers.json");
    if (!json || !json->is_object() || !json->value("stickers", nlohmann::json()).is_array()) {
        Log::Error("StickerAssetRegistry: online/stickers.json does not read");
        return list;
    }
    for (const auto& entry : (*json)["stickers"]) {
        // A missing id reads as a null JSON value, so that entry is skipped and the rest still
        // load.
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string()) continue;
        auto data = std::make_shared<SkeletonData>();
        auto animation = entry.value("animation", nlohmann::json::object());
        SkeletonAnimationClip clip;
        clip.name = animation.value("name", "animation");
        clip.duration = animation.value("seconds", 1.2f);
        clip.loop = animation.value("loop", true);
        clip.pose = SkeletonPose::Bob;
        data->animations.push_back(clip);
        list.push_back({entry["id"].get<std::string>(), std::move(data)});
    }
    return list;
}

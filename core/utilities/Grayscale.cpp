#include "core/utilities/Grayscale.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

struct Key {
    // Held strongly so that the address cannot be reused by another material while cached.
    std::shared_ptr<IGrayscaleMaterial> source;
    int percent;
    bool operator<(const Key& o) const {
        if (source.get() != o.source.get()) return source.get() < o.source.get();
        return percent < o.percent;
    }
};

struct CloneRecord {
    std::weak_ptr<IGrayscaleMaterial> clone;
    std::shared_ptr<IGrayscaleMaterial> source;
};

struct Caches {
    // A copy lives as long as some image draws with it; an expired entry is made again.
    std::map<Key, std::weak_ptr<IGrayscaleMaterial>> grayscaleMaterialCache;
    std::unordered_map<const IGrayscaleMaterial*, CloneRecord> cloneToSourceMaterial;
};

Caches& C() {
    static Caches caches;
    return caches;
}

// The material a copy was made from, or the material itself when it is no copy of ours.
std::shared_ptr<IGrayscaleMaterial> SourceOf(const std::shared_ptr<IGrayscaleMaterial>& material) {
    auto& clones = C().cloneToSourceMaterial;
    auto it = clones.find(material.get());
    if (it == clones.end()) return material;
    if (it->second.clone.lock() != material) {
        // The copy died and another material took its address.
        clones.erase(it);
        return material;
    }
    return it->second.source;
}

void DropExpired() {
    auto& cache = C().grayscaleMaterialCache;
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.expired() ? cache.erase(it) : std::next(it);
    auto& clones = C().cloneToSourceMaterial;
    for (auto it = clones.begin(); it != clones.end();)
        it = it->second.clone.expired() ? clones.erase(it) : std::next(it);
}

}  // namespace

void GrayscaleMaterials::SetImageGrayscaleAmount(IGrayscaleImage* image, float grayscaleAmount) {
    if (!image) return;
    std::shared_ptr<IGrayscaleMaterial> material = image->GetGrayscaleMaterial();
    if (!material) return;
    std::shared_ptr<IGrayscaleMaterial> source = SourceOf(material);

    // Amounts that round to the same percent share one copy (halves to the even percent).
    float clamped = std::isnan(grayscaleAmount) ? 0.0f : std::clamp(grayscaleAmount, 0.0f, 1.0f);
    const int percent = static_cast<int>(std::nearbyint(clamped * 100.0f));
    Key key{source, percent};

    auto& cache = C().grayscaleMaterialCache;
    std::shared_ptr<IGrayscaleMaterial> copy;
    if (auto it = cache.find(key); it != cache.end()) copy = it->second.lock();
    if (!copy) {
        DropExpired();
        copy = source->CloneMaterial();
        if (!copy) return;
        // The copy keeps the amount asked for, not the rounded percent.
        copy->SetFloat(kAmountProperty, grayscaleAmount);
        cache[key] = copy;
        C().cloneToSourceMaterial[copy.get()] = CloneRecord{copy, source};
    }
    image->SetGrayscaleMaterial(copy);
}

size_t GrayscaleMaterials::CachedCount() {
    size_t live = 0;
    for (auto& [key, copy] : C().grayscaleMaterialCache)
        if (!copy.expired()) ++live;
    return live;
}

void GrayscaleMaterials::Clear() {
    C() = Caches{};
}

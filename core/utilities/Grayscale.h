// Grayscale images: the images of a locked or spent thing are drawn through a gray copy of
// their material. Copies are cached per source material and percent, so that every image gray
// by the same amount shares one.
#pragma once

#include <memory>
#include <string>

// What graying needs of a material: a copy of it and one float property of its shader.
class IGrayscaleMaterial {
public:
    virtual ~IGrayscaleMaterial() = default;
    virtual std::shared_ptr<IGrayscaleMaterial> CloneMaterial() const = 0;
    virtual void SetFloat(const std::string& property, float value) = 0;
};

// What graying needs of an image: its material, read and replaced.
class IGrayscaleImage {
public:
    virtual ~IGrayscaleImage() = default;
    virtual std::shared_ptr<IGrayscaleMaterial> GetGrayscaleMaterial() const = 0;
    virtual void SetGrayscaleMaterial(std::shared_ptr<IGrayscaleMaterial> material) = 0;
};

class GrayscaleMaterials {
public:
    // The shader property that holds the amount of gray.
    static constexpr const char* kAmountProperty = "_GrayscaleAmount";

    // 0 is full colour, 1 fully gray. An image gray already starts again from its source
    // material; a missing image or material is left alone.
    static void SetImageGrayscaleAmount(IGrayscaleImage* image, float grayscaleAmount);
    // Live copies in the cache (tests).
    static size_t CachedCount();
    static void Clear();
};

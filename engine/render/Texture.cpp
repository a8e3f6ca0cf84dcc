/*
 * Numbers each new texture from an atomic counter that threads can share.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace {
std::atomic<uint64_t> nextKey{1};
}

Texture::Texture() : key_(nextKey++) {}

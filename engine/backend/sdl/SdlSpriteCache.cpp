/*
 * Turns sprite names into textures near the size at which they are drawn. Get finds the art file,
 * rounds the size up to a step, and looks in memory, then for large SVGs in a folder on disk,
 * before it decodes the art. Failures are remembered, so a missing or unreadable file is reported
 * once and not tried again until Clear. EndFrame drives the clock by which unused textures are
 * dropped, and Clear must come before the renderer is destroyed. The disk folder is shared by the
 * whole process.
 */
#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
// Frames a texture may stay unused before it is dropped.
constexpr uint64_t kKeepFrames = 600;
// Bounds the sides that StepUp returns and those that ReadKept accepts from a file.
constexpr int kMaxSide = 2048;

// Rounds a drawn size up to one of four steps per doubling, so sizes that animate share a few
// rasterisations.
int StepUp(float size) {
    // Worked through for 100: the largest power of two not above it is 64, the step is 64 / 4 =
    // 16, and the result is 112. Sizes from 97 to 112 thus share one texture. Up to 16 the size is
    // kept exactly.
    int s = std::clamp(static_cast<int>(std::ceil(size)), 1, kMaxSide);
    if (s <= 16) return s;
    int top = 1;
    while ((top << 1) <= s) top <<= 1;
    int step = std::max(1, top / 4);
    return std::min(kMaxSide, (s + step - 1) / step * step);
}

bool SafeName(const std::string& name) {
    // The name becomes part of a path, so separators are refused along with "..": "a/b" yields no
    // art.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    // The parameter is unsigned because std::isalnum is undefined for negative char values.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

bool IsSvg(const std::filesystem::path& file) {
    return file.extension() == ".svg";
}

// An empty path means that no disk cache is used, which is the state until SetDiskCache is called.
std::filesystem::path& DiskCacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

// A kept rasterisation: this header, then the RGBA rows without padding.
constexpr char kDiskMagic[8] = {'L', 'B', 'A', 'R', 'T', 'R', 'G', '1'};
// Written and read as raw memory, 8 + 4 + 4 = 16 bytes in the machine's own byte order. A change
// to the layout needs a new magic, as the magic is what marks a file as having this form.
struct DiskHeader {
    char magic[8];
    int32_t width;
    int32_t height;
};

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The kept picture's name: the sprite, the size asked for, and a hash of the art's bytes and of
// the rasteriser's version.
std::string DiskName(const std::string& sprite, const std::string& bytes, int w, int h) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    // Because the content is in the name, edited art gets a new file and the old one is simply no
    // longer asked for. Keep removes it once it is among the oldest over the limit.
    for (unsigned char c : bytes) mix(c);
    const SDL_version* v = IMG_Linked_Version();
    for (Uint8 c : {v->major, v->minor, v->patch}) mix(c);
    // The longest text, with two sides of 2048, takes 32 characters, so the buffer does not cut it
    // short.
    char name[64];
    std::snprintf(name, sizeof name, "-%dx%d-%016" PRIx64 ".rgba", w, h, hash);
    return sprite + name;
}

// Returns null for anything that does not fit, and Get then decodes the art instead. The caller
// owns the surface.
SDL_Surface* ReadKept(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    DiskHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    if (std::memcmp(header.magic, kDiskMagic, sizeof kDiskMagic) != 0) return nullptr;
    // The sides are checked before they are used in the size sum and the allocation, so a damaged
    // header cannot ask for a huge surface.
    if (header.width < 1 || header.height < 1 || header.width > kMaxSide ||
        header.height > kMaxSide)
        return nullptr;
    std::error_code ec;
    const auto row = static_cast<size_t>(header.width) * 4;
    // The length must match exactly: a 256 x 256 picture needs 16 + 256 * 4 * 256 = 262160 bytes.
    // A file that was cut short is refused before a surface is made.
    if (std::filesystem::file_size(file, ec) != sizeof header + row * header.height || ec)
        return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    bool whole = true;
    // Read row by row because a surface's pitch may be larger than the row, while the file has no
    // padding.
    for (int y = 0; y < s->h && whole; ++y)
        whole = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + y * s->pitch,
                                          static_cast<std::streamsize>(row)));
    if (!whole) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Written under a temporary name and renamed, so that a reader (another copy of the game)
// never sees half a picture; then the oldest beyond the limit go.
void Keep(const std::filesystem::path& file, const SDL_Surface* s) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path partial = file;
    // The process id keeps two running copies from writing to the same temporary file.
    partial += ".part-" + std::to_string(::getpid());
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        DiskHeader header{};
        std::memcpy(header.magic, kDiskMagic, sizeof kDiskMagic);
        header.width = s->w;
        header.height = s->h;
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int y = 0; y < s->h; ++y)
            out.write(static_cast<const char*>(s->pixels) + y * s->pitch,
                      static_cast<std::streamsize>(s->w) * 4);
        // This one check also covers a file that could not be opened and writes that failed
        // earlier, since the stream keeps its error state.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(partial, ec);
            return;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return;
    }
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".rgba")
            kept.emplace_back(entry.last_write_time(ec), entry.path());
    // Below the limit there is nothing to remove. Files still under a temporary name have another
    // extension and are not counted.
    if (kept.size() <= SdlSpriteCache::kDiskCacheMaxFiles) return;
    // Sorts by write time, then by path. Reading a file does not renew its time, so the oldest
    // written go first, even if they are used often.
    std::sort(kept.begin(), kept.end());
    // With three files over the limit, the first three are visited. The file just written is
    // spared even if its time sorts early.
    for (size_t i = 0; i + SdlSpriteCache::kDiskCacheMaxFiles < kept.size(); ++i)
        if (kept[i].second != file) std::filesystem::remove(kept[i].second, ec);
}

void MakeGrey(SDL_Surface* s) {
    if (SDL_LockSurface(s) != 0) return;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            // Weighted by how bright each channel looks: pure red, 255, gives 0.299 * 255 = 76
            // after truncation. The fourth byte, alpha, stays as it is, so the outline is kept.
            auto l = static_cast<Uint8>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(s);
}
}  // namespace

// Affects every cache in the process, not just one object. An empty path turns the disk cache off.
void SdlSpriteCache::SetDiskCache(const std::filesystem::path& folder) {
    DiskCacheFolder() = folder;
}

SdlSpriteCache::~SdlSpriteCache() {
    Clear();
}

std::optional<std::filesystem::path> SdlSpriteCache::ArtFile(const std::string& sprite) {
    if (!SafeName(sprite)) return std::nullopt;
    std::filesystem::path dir = Content::Root() / "art";
    // The order matters: if both files exist, the SVG wins.
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path file = dir / (sprite + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

// Bitmaps are decoded in full just to learn their size, which is why ArtSize remembers the answer.
// For SVGs only the first 512 bytes are searched.
std::optional<std::pair<int, int>> SdlSpriteCache::NaturalSize(const std::filesystem::path& file) {
    if (!IsSvg(file)) {
        std::string error;
        SDL_Surface* s = Decode(file, 0, 0, error);
        if (!s) return std::nullopt;
        std::pair<int, int> size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }
    std::ifstream in(file);
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    std::smatch w, h;
    // Matches plain numbers in double quotes, so "100px" or a missing attribute gives no size. The
    // space demanded before the name keeps "stroke-width" from matching.
    static const std::regex kWidth(R"re(<svg[^>]*\swidth="([0-9.]+)")re");
    static const std::regex kHeight(R"re(<svg[^>]*\sheight="([0-9.]+)")re");
    if (!std::regex_search(head, w, kWidth) || !std::regex_search(head, h, kHeight))
        return std::nullopt;
    // Fractions are cut off: 64.5 becomes 64.
    return std::pair<int, int>{static_cast<int>(std::stof(w[1].str())),
                               static_cast<int>(std::stof(h[1].str()))};
}

// The caller must free the returned surface. Width and height apply to SVGs only, with 0 leaving
// the size to the file; a bitmap keeps its own size, and the texture is scaled when drawn.
SDL_Surface* SdlSpriteCache::Decode(const std::filesystem::path& file, int width, int height,
                                    std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* raw = nullptr;
    if (IsSvg(file)) {
        // nanosvg reports an empty picture rather than failing on text that is not SVG.
        raw = IMG_LoadSizedSVG_RW(rw, std::max(0, width), std::max(0, height));
        // The sized SVG loader leaves the stream open, whereas the 1 passed to IMG_Load_RW below
        // makes that call close it.
        SDL_RWclose(rw);
    } else {
        raw = IMG_Load_RW(rw, 1);
    }
    if (!raw) {
        error = IMG_GetError();
        return nullptr;
    }
    if (raw->w <= 0 || raw->h <= 0) {
        SDL_FreeSurface(raw);
        error = "the picture is empty";
        return nullptr;
    }
    // MakeGrey and Keep address pixels as four bytes in the order R, G, B, A, so other formats are
    // converted here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

// Looks a name up on disk once. A miss is stored as an empty path, so the warning appears once,
// and art added later is not noticed before Clear. The pointer leads into files_, so it must not
// be kept across Clear.
const std::filesystem::path* SdlSpriteCache::FileOf(const std::string& sprite) {
    auto it = files_.find(sprite);
    if (it == files_.end()) {
        auto file = ArtFile(sprite);
        if (!file && !sprite.empty())
            Log::Warning("Sprites: no art for '{}' (content/art/{}.svg); drawn as its shape",
                         sprite, sprite);
        it = files_.emplace(sprite, file.value_or(std::filesystem::path{})).first;
    }
    if (it->second.empty() || broken_.count(sprite)) return nullptr;
    return &it->second;
}

// Asks only whether a file was found, without decoding it. A damaged file counts as art until Get
// fails on it.
bool SdlSpriteCache::HasArt(const std::string& sprite) {
    return FileOf(sprite) != nullptr;
}

std::optional<std::pair<int, int>> SdlSpriteCache::ArtSize(const std::string& sprite) {
    const std::filesystem::path* file = FileOf(sprite);
    if (!file) return std::nullopt;
    auto it = sizes_.find(sprite);
    // A size that could not be read is stored as well, so the file is not opened again for it.
    if (it == sizes_.end()) it = sizes_.emplace(sprite, NaturalSize(*file)).first;
    return it->second;
}

// Null tells the caller to do without the art. The cache owns the texture, which may be gone after
// EndFrame or Clear.
SDL_Texture* SdlSpriteCache::Get(const std::string& sprite, float width, float height, bool grey) {
    if (!renderer_ || width < 0.5f || height < 0.5f) return nullptr;
    const std::filesystem::path* file = FileOf(sprite);
    if (!file) return nullptr;
    // Each side is stepped on its own, so a 100 x 50 request becomes 112 x 56.
    int w = StepUp(width), h = StepUp(height);
    auto key = std::make_tuple(sprite, w, h, grey);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Only large pictures are worth a file, and only SVGs need rasterising.
    std::filesystem::path kept;
    SDL_Surface* surface = nullptr;
    // The product stays within int, as neither side exceeds kMaxSide. The art's bytes are read
    // only after a miss in memory, because the file name needs their hash.
    if (!DiskCacheFolder().empty() && w * h >= kDiskCacheMinPixels && IsSvg(*file))
        if (auto bytes = ReadBytes(*file)) {
            kept = DiskCacheFolder() / DiskName(sprite, *bytes, w, h);
            surface = ReadKept(kept);
        }
    const bool fromDisk = surface != nullptr;
    std::string error;
    if (!surface) surface = Decode(*file, w, h, error);
    if (!surface) {
        Log::Warning("Sprites: the art of '{}' ({}) cannot be read: {}; drawn as its shape", sprite,
                     file->string(), error);
        // From now on FileOf returns null for this name, so a bad file costs one attempt and not
        // one per frame.
        broken_.insert(sprite);
        return nullptr;
    }
    // Must come before MakeGrey: the kept picture stays in colour and serves both the grey and the
    // coloured texture, whose file name is the same.
    if (!fromDisk && !kept.empty()) Keep(kept, surface);
    if (grey) MakeGrey(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    // Unlike a decoding failure, this is not recorded, so the next call tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_[key] = {texture, frame_};
    return texture;
}

void SdlSpriteCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used in frame 0 goes when the counter reaches 601. Only textures that
        // were created are stored, so no null check is needed.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Forgets the lookups and failures too, so art files are searched for and tried afresh. Pictures
// kept on disk stay.
void SdlSpriteCache::Clear() {
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    files_.clear();
    broken_.clear();
    sizes_.clear();
}

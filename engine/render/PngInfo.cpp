/*
 * Walks the chunks of a PNG in file order, taking the size from the first and texts from later
 * ones, until image data or the end chunk. A bad signature, a missing header or a chunk that runs
 * past the bytes gives nothing, with the reason passed out through Fail.
 */
#include "engine/render/PngInfo.h"

namespace {
constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t ReadBigEndian(std::string_view bytes, size_t at) {
    // Without the unsigned char step, bytes from 0x80 up could be sign-extended and spoil the
    // other bits. Bytes 0, 0, 1, 0 read as 256.
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
    return (b(at) << 24) | (b(at + 1) << 16) | (b(at + 2) << 8) | b(at + 3);
}

std::optional<PngInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}
}  // namespace

std::optional<PngInfo> PngInfo::Read(std::string_view bytes, std::string* error) {
    if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature)
        return Fail(error, "the bytes are not a PNG image");
    PngInfo info;
    size_t at = kSignature.size();
    bool header = false;
    // Chunks: length, type, data, CRC. Only what comes before the image data is read.
    while (at + 8 <= bytes.size()) {
        uint32_t length = ReadBigEndian(bytes, at);
        std::string_view type = bytes.substr(at + 4, 4);
        size_t data = at + 8;
        // The length is tested alone first, so a huge value cannot wrap the sum where size_t has
        // 32 bits.
        if (length > bytes.size() || data + length + 4 > bytes.size())
            return Fail(error, "the PNG image is cut short");
        std::string_view body = bytes.substr(data, length);
        if (!header) {
            if (type != "IHDR" || length < 13) return Fail(error, "the PNG image has no header");
            info.width = ReadBigEndian(body, 0);
            info.height = ReadBigEndian(body, 4);
            header = true;
        } else if (type == "tEXt") {
            size_t zero = body.find('\0');
            // An empty keyword is skipped, and a repeated one keeps its last text.
            if (zero != std::string_view::npos && zero > 0)
                info.texts[std::string(body.substr(0, zero))] = std::string(body.substr(zero + 1));
        } else if (type == "IDAT" || type == "IEND") {
            break;
        }
        at = data + length + 4;
    }
    // Reached without a header when fewer than 8 bytes follow the signature.
    if (!header) return Fail(error, "the PNG image has no header");
    return info;
}

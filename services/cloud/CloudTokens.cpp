/*
 * Turns bytes into lower-case hex text, either fresh from OpenSSL's generator or as a SHA-256
 * digest, through one shared encoder, and compares two texts. No state is kept between calls.
 */
#include "services/cloud/CloudTokens.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace {
std::string Hex(const unsigned char* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // The high four bits come first: the byte 0x3A gives "3a".
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}
}  // namespace

std::string CloudTokens::RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no random bytes for a token");
    return Hex(buffer.data(), buffer.size());
}

std::string CloudTokens::Sha256Hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return Hex(digest, sizeof(digest));
}

bool CloudTokens::SameSecret(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same count from both sides, so unequal lengths must be turned away
    // first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

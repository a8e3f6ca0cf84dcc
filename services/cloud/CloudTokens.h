// Secrets the cloud backend hands out: random tokens, kept only as their SHA-256 so that the
// database never holds one that could be replayed.
#pragma once

#include <string>
#include <string_view>

namespace CloudTokens {
// `bytes` random bytes from OpenSSL as lower-case hex; throws when no random source answers.
std::string RandomHex(size_t bytes);
// The SHA-256 of the bytes as lower-case hex.
std::string Sha256Hex(std::string_view bytes);
// Compares two texts in a time that does not depend on where they first differ.
bool SameSecret(std::string_view a, std::string_view b);
}  // namespace CloudTokens

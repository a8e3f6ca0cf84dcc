// Time stamps from 2000, formatting, XOR and nonces (OpenSSL's SHA-256 and random source).
#include "sdk/TovraUtils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Tovra {

namespace {
// Converts between dates and seconds, formats durations, and makes XOR text, hashes and random
// strings. Time stamps count from the start of 2000 in UTC, not from 1970, so they are 946684800
// lower than the usual Unix time for the same moment.
const DateTime kEpoch2000(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);

// Pads but never cuts: 7 gives "07" and 123 gives "123". Sixteen characters hold any int32_t with
// its sign.
std::string TwoDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", value);
    return text;
}
}  // namespace

double Utils::ConvertToUnixTime(const DateTime& time) {
    // Converting to UTC first keeps the local offset out of the difference; 2 January 2000, 00:00
    // UTC, gives 86400.
    return (time.ToUniversalTime() - kEpoch2000).TotalSeconds();
}

DateTime Utils::ConvertFromUnixTime(double timeStamp) {
    return kEpoch2000.AddSeconds(timeStamp);
}

// This and the next two methods split one duration: 3725 seconds give 1 hour, 2 minutes and 5
// seconds, each part cut toward zero.
int32_t Utils::GetHours(float totalSeconds) {
    return static_cast<int32_t>(std::trunc(totalSeconds / 3600.0f));
}

int32_t Utils::GetMinutes(float totalSeconds) {
    return static_cast<int32_t>(std::trunc(std::fmod(totalSeconds / 60.0f, 60.0f)));
}

int32_t Utils::GetSeconds(float totalSeconds) {
    return static_cast<int32_t>(std::trunc(std::fmod(totalSeconds, 60.0f)));
}

// Takes whole minutes, so the seconds are fixed at 00: 125 gives "2:05:00" and 45 gives "45:00".
std::string Utils::FormatTime(int32_t timeMinute) {
    int32_t hours = timeMinute / 60;
    if (hours != 0) return std::to_string(hours) + ":" + TwoDigits(timeMinute % 60) + ":00";
    return TwoDigits(timeMinute % 60) + ":00";
}

std::string Utils::FormatTimeSecond(int32_t timeSecond) {
    int32_t hours = timeSecond / 3600;
    // Total minutes less those in the full hours: 3725 seconds are 62 minutes, less 60, so the
    // result is "1:02:05".
    int32_t minutes = timeSecond / 60 - hours * 60;
    if (hours != 0)
        return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(timeSecond % 60);
    return TwoDigits(minutes) + ":" + TwoDigits(timeSecond % 60);
}

std::u16string Utils::XOROperator(const std::u16string& input, const std::u16string& key) {
    // An empty key would make the index below a remainder by zero. A shorter key repeats, and
    // applying the same key twice restores the input.
    if (key.empty()) throw std::invalid_argument("the XOR key is empty");
    std::u16string out(input.size(), u'\0');
    for (size_t i = 0; i < input.size(); ++i)
        out[i] = static_cast<char16_t>(input[i] ^ key[i % key.size()]);
    return out;
}

std::string Utils::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(rawNonce.data(), rawNonce.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first, so 0xAF becomes "af"; the 32-byte digest gives 64
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::string Utils::GenerateRandomString(int32_t length) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    std::string result;
    while (static_cast<int32_t>(result.size()) < length) {
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof(bytes)) != 1)
            throw std::runtime_error("the cryptographic random source failed");
        for (unsigned char b : bytes) {
            if (static_cast<int32_t>(result.size()) >= length) break;
            // Only byte values 0 to 63 are used as an index, so the alphabet needs at least 64
            // entries. About a quarter of the bytes pass, roughly four per block of 16, hence the
            // outer loop.
            if (b < 64) result += kNonceAlphabet[b];
        }
    }
    return result;
}

}  // namespace Tovra

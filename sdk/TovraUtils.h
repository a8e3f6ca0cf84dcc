// Tovra::Utils: time stamps counted from 2000, time formatting, an XOR of two strings and the
// two steps of a sign-in nonce. Part of the SDK's public surface; separate from ::Utils.
#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace Tovra {

class Utils {
public:
    // Seconds from 2000-01-01 00:00:00 UTC (the name says Unix; the epoch is 2000).
    static double ConvertToUnixTime(const DateTime& time);
    static DateTime ConvertFromUnixTime(double timeStamp);
    static int32_t GetHours(float totalSeconds);
    static int32_t GetMinutes(float totalSeconds);
    static int32_t GetSeconds(float totalSeconds);
    // "H:MM:00" from one hour on, else "MM:00".
    static std::string FormatTime(int32_t timeMinute);
    // "H:MM:SS" from one hour on, else "MM:SS".
    static std::string FormatTimeSecond(int32_t timeSecond);
    // Character i is input[i] XOR key[i % key length], on 16-bit code units; an empty key
    // throws std::invalid_argument.
    static std::u16string XOROperator(const std::u16string& input, const std::u16string& key);
    // The SHA-256 of the UTF-8 bytes as 64 lower-case hexadecimal digits.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
    // `length` characters from a 64-letter alphabet, drawn from a cryptographic source; a
    // length of 0 or less throws std::invalid_argument.
    static std::string GenerateRandomString(int32_t length);

    static constexpr const char* kNonceAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
};

}  // namespace Tovra

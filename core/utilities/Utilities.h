// Shared helpers of every subsystem: short number formats, durations, dates, localized text,
// rounding, shuffling, the clipboard and the sign-in nonce.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/utilities/LocalizedTextInfor.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "engine/time/DateTime.h"

class Collider2D;
class RectTransform;
class ScrollRect;
class IGrayscaleImage;
class Text;

// How the device writes numbers: its decimal mark and group separator.
struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

class ScrollRect;
class RectTransform;

class Utilities {
public:
    // Numbers.
    static const NumberCulture& GetNumberCulture();
    static void SetNumberCulture(NumberCulture culture);
    // Amounts on screen: below 10,000 as they are ("9999"), above with one decimal at most and
    // a suffix: K, M, B, T, then a to z for every further power of a thousand ("12.3K", "2B").
    static std::string ConvertNumber(double value);
    // value / limit with `decimals` decimals and group separators, then `charReplace`. A
    // fraction of exactly "0", or more than two whole digits, drops the fraction.
    static std::string Convert(double value, double limit, int decimals,
                               const std::string& charReplace);
    // The number as the device writes it by default: whole numbers as plain digits, otherwise
    // the shortest text that reads back the same.
    static std::string DefaultNumberText(double value);
    // A float in its own single precision: 2.6f reads "2.6", not the digits of the double it
    // widens to. Chosen for float arguments only; other numbers take the double form.
    template <class F>
    requires std::same_as<F, float>
    static std::string DefaultNumberText(F value) { return DefaultFloatText(value); }
    // Nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3).
    static int32_t RoundToInt(float number);
    // Rounded to `digits` decimals (0 to 15), halves away from zero; an integral T takes the
    // nearest integer of that, halves to even.
    template <class T>
    static T RoundTo(double number, int digits);

    // Durations. Each part is the digits followed by the unit term's translation.
    // Up to three parts, e.g. "1d1h1m"; seconds only below a day.
    static std::string FormatTimeSecond(int64_t seconds, const std::string& dayTerm,
                                        const std::string& hourTerm, const std::string& minuteTerm,
                                        const std::string& secondTerm);
    // The largest unit only, e.g. "1d".
    static std::string FormatTimeSecondSingleUnit(int64_t seconds, const std::string& dayTerm,
                                                  const std::string& hourTerm,
                                                  const std::string& minuteTerm,
                                                  const std::string& secondTerm);
    // Minutes as "H:MM:00" from an hour on ("2:05:00"), else "MM:00" ("05:00").
    static std::string FormatTime(int32_t timeMinute);
    // Whole hours, the minute of the hour and the second of the minute, truncated; the
    // remainders keep the sign of the seconds.
    static int32_t GetHours(float totalSeconds);
    static int32_t GetMinutes(float totalSeconds);
    static int32_t GetSeconds(float totalSeconds);

    // Dates.
    // Whole seconds from 2020-01-01 00:00 to `time`, truncated towards zero; the wall-clock
    // values are subtracted as they are, whatever their kind.
    static int64_t ConvertToUnixTime(const DateTime& time);
    // ISO 8601 and the round-trip form (keeping its kind), then the general "M/d/yyyy H:mm:ss"
    // form. Empty or blank text, or text neither reads, gives false and the minimum date.
    static bool TryParseDateTime(std::string_view timeString, DateTime& parsedTime);
    // The parsed date, or the minimum date ("unset") when the text does not read.
    static DateTime ParseDateTime(std::string_view timeString);

    // Localized text.
    // The term's translation in the current language, parameters left as they are.
    static std::string GetLocalizedString(const std::string& localizedString);
    // The translation with every "{[" + Name + "]}" replaced by its value, in list order.
    static std::string GetLocalizedString(const LocalizedTextInfor& localizedTextInfor);
    // Gives a localized text (one that has a term) the new term; plain texts are left alone.
    static void SetLocalizedText(Text* text, const std::string& localizedString);
    // The term as above; then, when the record has parameters and the text takes them, the
    // text's parameters become the record's.
    static void SetLocalizedText(Text* text, const LocalizedTextInfor& localizedTextInfor);
    // Sets one parameter of a text that takes parameters; others are left alone.
    static void SetLocalizedParameterValue(Text* text, const std::string& parameterName,
                                           const std::string& value);

    // Other helpers.
    // A random permutation drawn from the game's random source; `list` ends empty.
    template <class T>
    static std::vector<T> ShuffleIntList(std::vector<T>& list);
    // 0 is full colour, 1 fully gray (see GrayscaleMaterials).
    static void SetImageGrayscaleAmount(IGrayscaleImage* image, float grayscaleAmount);
    static void CopyToClipboard(const std::string& str);
    // Moves the scroll view's content at once so that the target's position plus the offset
    // lands on the view's origin, on the axes the view scrolls.
    static void FocusOnItemInScrollRect(ScrollRect* scrollRect, const RectTransform* target,
                                        float offsetX, float offsetY);
    // The same movement as a tween of the content's anchored position (real time).
    static void TweenFocusOnItemInScrollRect(ScrollRect* scrollRect, const RectTransform* target,
                                             float duration, float offsetX, float offsetY);
    // Whether the two colliders touch now; a missing, inactive or disabled one touches nothing.
    static bool Collider2DIsOverlapping(const Collider2D* collider1, const Collider2D* collider2);
    // A nonce of `length` characters of "0-9A-Za-z-._" from a cryptographic source. Throws
    // std::invalid_argument "Expected nonce to have positive length" for a length of 0 or
    // less and std::runtime_error when the random source fails: an empty nonce must never
    // reach a sign-in.
    static std::string GenerateRandomString(int length);
    // Replaces the cryptographic source (false: it failed) so that tests can make it fail;
    // an empty function restores the real one.
    static void SetRandomBytesSourceForTests(std::function<bool(unsigned char*, int)> source);
    // The SHA-256 digest of the text's bytes as 64 lower-case hexadecimal digits.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);

private:
    static std::string DefaultFloatText(float value);
    static double RoundAwayFromZero(double number, int digits);
    template <class T>
    static T ToIntegral(double value);
};

template <class T>
T Utilities::ToIntegral(double value) {
    if (std::isnan(value)) return T{};
    const double rounded = std::nearbyint(value);
    if (rounded >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<T>::lowest()))
        return std::numeric_limits<T>::lowest();
    return static_cast<T>(rounded);
}

template <class T>
T Utilities::RoundTo(double number, int digits) {
    const double rounded = RoundAwayFromZero(number, digits);
    if constexpr (std::is_integral_v<T>) {
        return ToIntegral<T>(rounded);
    } else {
        return static_cast<T>(rounded);
    }
}

template <class T>
std::vector<T> Utilities::ShuffleIntList(std::vector<T>& list) {
    std::vector<T> result;
    result.reserve(list.size());
    const size_t count = list.size();
    for (size_t i = 0; i < count && !list.empty(); ++i) {
        const int index = Random::Range(0, static_cast<int>(list.size()));
        T picked = list[static_cast<size_t>(index)];
        result.push_back(picked);
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == picked) {
                list.erase(it);
                break;
            }
    }
    return result;
}

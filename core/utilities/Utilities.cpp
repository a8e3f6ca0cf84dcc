/*
 * Turns numbers, durations and dates into text or back, fills localized texts, makes sign-in
 * nonces and scrolls a view to an item. For short amounts, ConvertNumber picks a suffix and
 * Convert divides, formats and trims; amounts too small for one go through DefaultText. Both
 * formatters read their separators from one shared culture at the time of the call, so a change
 * shows in the next text made. Durations are split once and their parts joined with translated
 * units. Two settings outlive a call, the culture and the test override of the random source, each
 * in a function-local static.
 */
#include "core/utilities/Utilities.h"

#include "engine/core/GameObject.h"

#include "engine/tween/Tween.h"

#include "engine/ui/ScrollRect.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/utilities/Clipboard.h"
#include "core/utilities/Grayscale.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

// Built on first use, so code that runs during static initialization already finds the default
// separators. The reference is writable, and SetNumberCulture assigns through it.
NumberCulture& Culture() {
    static NumberCulture culture;
    return culture;
}

// Duration parts of whole seconds.
struct Parts {
    // `rest` is what remains after whole days, in seconds; the three fields after it are cut from
    // `rest`, not from the total.
    int64_t days, rest, hours, minutes, seconds;
};

// 90061 gives 1 day and a rest of 3661, which is 1 hour, 1 minute and 1 second.
Parts Split(int64_t n) {
    Parts p{};
    p.days = n / 86400;
    p.rest = n % 86400;
    p.hours = p.rest / 3600;
    p.minutes = (p.rest % 3600) / 60;
    p.seconds = p.rest % 60;
    return p;
}

// Number and unit are joined without a space, so any gap has to come from the translation.
std::string Part(int64_t value, const std::string& term) {
    return std::to_string(value) + Utilities::GetLocalizedString(term);
}

// An integer with at least `width` digits, the sign before them ("-05").
std::string Padded(int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // The width is a minimum: 123 at width 2 stays "123".
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// A float truncated to int32, saturating; NaN gives 0.
int32_t Truncated(float value) {
    if (std::isnan(value)) return 0;
    // 2147483648 is exact as a float while the largest int32 is not, hence ">=" against the power
    // of two. Both range checks must come before the cast, which is undefined for a value int32
    // cannot hold.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The suffixes from ten thousand upwards: K for thousands up to a million, then one per power
// of a thousand; from 1e90 on everything is "z".
struct Suffix {
    // `from` and `divisor` differ for K alone: it starts at 1e4 but divides by 1e3, so 12345 reads
    // "12.3K".
    double from;
    double divisor;
    const char* text;
};
// Must stay in ascending order of `from`, since ConvertNumber keeps the last entry that fits.
constexpr std::array<Suffix, 30> kSuffixes = {{
    {1e4, 1e3, "K"},   {1e6, 1e6, "M"},   {1e9, 1e9, "B"},   {1e12, 1e12, "T"}, {1e15, 1e15, "a"},
    {1e18, 1e18, "b"}, {1e21, 1e21, "c"}, {1e24, 1e24, "d"}, {1e27, 1e27, "e"}, {1e30, 1e30, "f"},
    {1e33, 1e33, "g"}, {1e36, 1e36, "h"}, {1e39, 1e39, "i"}, {1e42, 1e42, "j"}, {1e45, 1e45, "k"},
    {1e48, 1e48, "l"}, {1e51, 1e51, "m"}, {1e54, 1e54, "n"}, {1e57, 1e57, "o"}, {1e60, 1e60, "p"},
    {1e63, 1e63, "q"}, {1e66, 1e66, "r"}, {1e69, 1e69, "s"}, {1e72, 1e72, "t"}, {1e75, 1e75, "u"},
    {1e78, 1e78, "v"}, {1e81, 1e81, "w"}, {1e84, 1e84, "x"}, {1e87, 1e87, "y"}, {1e90, 1e90, "z"},
}};

// Fixed-point text with `decimals` decimals, the culture's group separator every three whole
// digits and its decimal mark.
std::string GroupedFixed(double value, int decimals) {
    // printf has its own spellings for NaN and infinity, and the grouping below expects digits.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (decimals < 0) decimals = 0;
    // The first call only measures. No fixed buffer would do: past the last suffix the quotient
    // itself can run to hundreds of digits. The extra byte is for the terminating zero, which the
    // resize takes off again.
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string raw(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(raw.data(), raw.size(), "%.*f", decimals, value);
    raw.resize(static_cast<size_t>(size));

    std::string sign;
    // The sign comes off before grouping, or it would count as a digit: "-123456" would turn into
    // "-,123,456".
    if (!raw.empty() && raw[0] == '-') {
        sign = "-";
        raw.erase(0, 1);
    }
    // snprintf writes the decimal mark of the C locale's LC_NUMERIC setting, and this split relies
    // on that being ".". The culture's own mark is put in only at the end.
    const size_t dot = raw.find('.');
    std::string whole = raw.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : raw.substr(dot + 1);
    const NumberCulture& c = Culture();
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: in
        // 1234567 before i = 1 and i = 4, giving "1,234,567". Without i > 0, "123456" would begin
        // with one.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += c.groupSeparator;
        grouped += whole[i];
    }
    if (!fraction.empty()) grouped += c.decimalSeparator + fraction;
    return sign + grouped;
}

}  // namespace

// Refers to the live record, so a later SetNumberCulture changes what a holder of the reference
// sees.
const NumberCulture& Utilities::GetNumberCulture() {
    return Culture();
}

void Utilities::SetNumberCulture(NumberCulture culture) {
    Culture() = std::move(culture);
}

namespace {
// The default text from the shortest scientific digits of a float or a double.
template <class F>
std::string DefaultText(F value) {
    // These must leave first, because their text has no exponent for the parsing below to find.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // The shortest digits that read back the same in the value's own precision, with their
    // decimal exponent.
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return "NaN";
    std::string text(buffer, end);
    std::string sign;
    if (text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    // 1234.5 arrives as "1.2345e+03", which gives exponent 3 and the digits "12345"; the exponent
    // then says where the mark goes back in.
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = text.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // the "." after the first digit

    const std::string& mark = Culture().decimalSeparator;
    // Very large and very small numbers are written with an exponent ("1E+15", "1E-05").
    if (exponent >= 15 || exponent <= -5) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += mark + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        // Two digits at least, so 1e20 ends in "E+20" and 1e100 in "E+100".
        out += Padded(exponent < 0 ? -exponent : exponent, 2);
        return out;
    }
    std::string whole, fraction;
    if (exponent < 0) {
        whole = "0";
        // 0.00125 has the digits "125" and exponent -3, so two zeros go in front of them.
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        // An exponent of 3 means four whole digits: "12" is filled up to "1200", while "12345"
        // splits into "1234" and "5".
        const size_t wholeCount = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= wholeCount) {
            whole = digits + std::string(wholeCount - digits.size(), '0');
        } else {
            whole = digits.substr(0, wholeCount);
            fraction = digits.substr(wholeCount);
        }
    }
    return sign + whole + (fraction.empty() ? "" : mark + fraction);
}
}  // namespace

std::string Utilities::DefaultNumberText(double value) {
    return DefaultText(value);
}

std::string Utilities::DefaultFloatText(float value) {
    return DefaultText(value);
}

std::string Utilities::Convert(double value, double limit, int decimals,
                               const std::string& charReplace) {
    std::string text = GroupedFixed(value / limit, decimals);
    // Whichever of "." and "," the text holds first decides where the fraction starts.
    const char separator = text.find('.') != std::string::npos ? '.' : ',';
    // A "." wins wherever it stands: "1,234.5" splits into "1,234" and "5".
    const size_t first = text.find(separator);
    if (first != std::string::npos) {
        const std::string before = text.substr(0, first);
        const size_t second = text.find(separator, first + 1);
        const std::string after = text.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        // 2e9 with the divisor 1e9 gives "2.0" and ends as "2B". 123456 over 1000 gives "123.5"
        // and ends as "123K": the fraction is cut off, not rounded into the whole part. The length
        // counts characters, so a minus sign or a group separator uses up one of the two.
        if (after == "0" || before.size() > 2) text = before;
    }
    // A text with neither mark (a culture writing something else) is kept whole.
    return text + charReplace;
}

std::string Utilities::ConvertNumber(double value) {
    // Written as a negation so that NaN takes this way out too. Negative amounts also do, whatever
    // their size, and so get no suffix.
    if (!(value >= 1e4)) return DefaultNumberText(value);
    const Suffix* chosen = &kSuffixes.front();
    // There is no early exit: 2500000 matches K, then M, and M stays, giving "2.5M".
    for (const Suffix& s : kSuffixes)
        if (value >= s.from) chosen = &s;
    return Convert(value, chosen->divisor, 1, chosen->text);
}

// The number is already whole when Truncated gets it, which then supplies the limits: results
// beyond int32 saturate and NaN gives 0.
int32_t Utilities::RoundToInt(float number) {
    return Truncated(std::round(number));
}

// NaN, infinities and very large numbers come back unchanged, and `digits` is clamped rather than
// refused.
double Utilities::RoundAwayFromZero(double number, int digits) {
    if (digits < 0) digits = 0;
    if (digits > 15) digits = 15;
    // Beyond 1e16 a double has no fraction left to round.
    if (!(std::fabs(number) < 1e16)) return number;
    // 2.375 at two digits becomes 237.5, rounds to 238 and comes back as 2.38; -2.375 gives -2.38.
    const double power = std::pow(10.0, digits);
    return std::round(number * power) / power;
}

std::string Utilities::GetLocalizedString(const std::string& localizedString) {
    return Localization::Translate(localizedString);
}

std::string Utilities::GetLocalizedString(const LocalizedTextInfor& localizedTextInfor) {
    // Parameters are applied one per pass, so a value that holds a later parameter's placeholder
    // can itself be filled by that later pass.
    std::string text = GetLocalizedString(localizedTextInfor.localizedString);
    for (const LocalizedParameterValue& p : localizedTextInfor.localizedParameterValues)
        text = Localization::ApplyParameters(std::move(text), {{p.Name, p.Value}});
    return text;
}

void Utilities::SetLocalizedText(Text* text, const std::string& localizedString) {
    // Only a text that shows a term is localized; a plain text keeps its words.
    if (!text || text->term.empty()) return;
    text->SetTerm(localizedString);
}

void Utilities::SetLocalizedText(Text* text, const LocalizedTextInfor& localizedTextInfor) {
    // This call has its own null check, which is why `text` is tested only afterwards. A text
    // without a term keeps its words here, yet can still take the parameters below.
    SetLocalizedText(text, localizedTextInfor.localizedString);
    if (!text || !text->useParameters || localizedTextInfor.localizedParameterValues.empty())
        return;
    // The list is emptied first so that names the record does not have are gone.
    text->parameters.clear();
    for (const LocalizedParameterValue& p : localizedTextInfor.localizedParameterValues)
        text->parameters.emplace_back(p.Name, p.Value);
    for (const LocalizedParameterValue& p : localizedTextInfor.localizedParameterValues)
        text->SetParameter(p.Name, p.Value);
}

void Utilities::SetLocalizedParameterValue(Text* text, const std::string& parameterName,
                                           const std::string& value) {
    if (!text || !text->useParameters) return;
    text->SetParameter(parameterName, value);
}

std::string Utilities::FormatTimeSecond(int64_t n, const std::string& dayTerm,
                                        const std::string& hourTerm, const std::string& minuteTerm,
                                        const std::string& secondTerm) {
    Parts p = Split(n);
    std::string out;
    // With the units d, h, m and s, 90061 gives "1d1h1m", its last second dropped, and 86405 gives
    // just "1d".
    if (n >= 86400) {
        out = Part(p.days, dayTerm);
        if (p.hours != 0) out += Part(p.hours, hourTerm);
        if (p.minutes != 0) out += Part(p.minutes, minuteTerm);
    } else if (p.rest >= 3600) {
        // Zero parts after the first are skipped: 3605 gives "1h5s".
        out = Part(p.hours, hourTerm);
        if (p.minutes != 0) out += Part(p.minutes, minuteTerm);
        if (p.seconds != 0) out += Part(p.seconds, secondTerm);
    } else if (p.rest >= 60) {
        out = Part(p.minutes, minuteTerm);
        if (p.seconds != 0) out += Part(p.seconds, secondTerm);
    } else {
        // The one branch that can print a zero, so a duration of 0 still gives "0s" and not an
        // empty text.
        out = Part(p.seconds, secondTerm);
    }
    return out;
}

std::string Utilities::FormatTimeSecondSingleUnit(int64_t n, const std::string& dayTerm,
                                                  const std::string& hourTerm,
                                                  const std::string& minuteTerm,
                                                  const std::string& secondTerm) {
    // Smaller units are dropped, not rounded up: 3599 gives "59m".
    Parts p = Split(n);
    if (n >= 86400) return Part(p.days, dayTerm);
    if (p.rest >= 3600) return Part(p.hours, hourTerm);
    if (p.rest >= 60) return Part(p.minutes, minuteTerm);
    return Part(p.seconds, secondTerm);
}

std::string Utilities::FormatTime(int32_t timeMinute) {
    const int64_t m = timeMinute;
    // Hours do not roll over into days: 1500 minutes give "25:00:00".
    if (m >= 60 || m <= -60) return Padded(m / 60, 1) + ":" + Padded(m % 60, 2) + ":00";
    return Padded(m % 60, 2) + ":00";
}

// For 3725 seconds the three getters give 1, 2 and 5.
int32_t Utilities::GetHours(float totalSeconds) {
    return Truncated(totalSeconds / 3600.0f);
}

int32_t Utilities::GetMinutes(float totalSeconds) {
    // fmod takes off the full hours before the cut to an integer. For an infinite input it gives
    // NaN, which Truncated turns into 0.
    return Truncated(std::fmod(totalSeconds / 60.0f, 60.0f));
}

int32_t Utilities::GetSeconds(float totalSeconds) {
    return Truncated(std::fmod(totalSeconds, 60.0f));
}

int64_t Utilities::ConvertToUnixTime(const DateTime& time) {
    // The origin is 2020, not the 1970 of real Unix time, so the two must not be mixed: for the
    // same UTC moment a Unix timestamp is 1577836800 larger. Earlier times give negative results.
    static const DateTime epoch(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return (time - epoch).Ticks() / TimeSpan::TicksPerSecond;
}

namespace {

// Empty text counts as blank. The cast to unsigned char is needed because isspace is undefined for
// negative values other than EOF.
bool IsBlank(std::string_view text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Reads 1 to `maxDigits` digits at `at`.
bool ReadNumber(std::string_view text, size_t& at, int maxDigits, int& out) {
    // Leaves `at` on the first character not taken: "12345" with a limit of 4 reads 1234 and stops
    // at the 5. The limit also keeps `out` far from overflow for the two and four digits asked for
    // here.
    int digits = 0;
    out = 0;
    while (at < text.size() && digits < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[at]))) {
        out = out * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    return digits > 0;
}

// The general date form "M/d/yyyy", optionally followed by " H:mm", ":ss" and " AM"/" PM".
std::optional<DateTime> ParseGeneral(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    size_t at = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The order of the tests matters: the bounds check guards text[at++], which also steps over
    // the slash.
    if (!ReadNumber(text, at, 2, month) || at >= text.size() || text[at++] != '/')
        return std::nullopt;
    if (!ReadNumber(text, at, 2, day) || at >= text.size() || text[at++] != '/')
        return std::nullopt;
    const size_t yearStart = at;
    // The limit passed is only an upper bound, so the exact width is checked by position; "1/2/24"
    // fails here.
    if (!ReadNumber(text, at, 4, year) || at - yearStart != 4) return std::nullopt;
    // A date alone means midnight. Once anything follows it, an hour and a two-digit minute are
    // required.
    if (at < text.size()) {
        if (text[at++] != ' ') return std::nullopt;
        if (!ReadNumber(text, at, 2, hour) || at >= text.size() || text[at++] != ':')
            return std::nullopt;
        const size_t minuteStart = at;
        if (!ReadNumber(text, at, 2, minute) || at - minuteStart != 2) return std::nullopt;
        if (at < text.size() && text[at] == ':') {
            ++at;
            const size_t secondStart = at;
            if (!ReadNumber(text, at, 2, second) || at - secondStart != 2) return std::nullopt;
        }
        // What is left has to be exactly " AM" or " PM", in capitals and with one space; any other
        // rest fails the whole text.
        if (at < text.size()) {
            std::string_view rest = text.substr(at);
            const bool pm = rest == " PM";
            if (!pm && rest != " AM") return std::nullopt;
            if (hour < 1 || hour > 12) return std::nullopt;
            // 12 wraps to 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12 and 3 PM
            // gives 15.
            hour = hour % 12 + (pm ? 12 : 0);
            at = text.size();
        }
    }
    // So far the date has only been checked for its digits, so "13/40/2024" gets here.
    if (!DateTime::IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

}  // namespace

bool Utilities::TryParseDateTime(std::string_view timeString, DateTime& parsedTime) {
    // Written before any test, so that both failing returns leave the minimum date behind.
    parsedTime = DateTime::MinValue();
    if (IsBlank(timeString)) return false;
    if (auto iso = DateTime::Parse(timeString)) {
        parsedTime = *iso;
        return true;
    }
    if (auto general = ParseGeneral(timeString)) {
        parsedTime = *general;
        return true;
    }
    return false;
}

DateTime Utilities::ParseDateTime(std::string_view timeString) {
    DateTime parsed;
    // The result can be ignored, as a failure has already put the minimum date into `parsed`.
    TryParseDateTime(timeString, parsed);
    return parsed;
}

void Utilities::SetImageGrayscaleAmount(IGrayscaleImage* image, float grayscaleAmount) {
    GrayscaleMaterials::SetImageGrayscaleAmount(image, grayscaleAmount);
}

void Utilities::CopyToClipboard(const std::string& str) {
    Clipboard::SetText(str);
}

bool Utilities::Collider2DIsOverlapping(const Collider2D* collider1, const Collider2D* collider2) {
    if (!collider1 || !collider2) return false;
    if (!collider1->IsActiveAndEnabled() || !collider2->IsActiveAndEnabled()) return false;
    return collider1->IsTouching(*collider2);
}

namespace {
std::function<bool(unsigned char*, int)>& RandomBytesOverride() {
    static std::function<bool(unsigned char*, int)> source;
    return source;
}
bool RandomBytes(unsigned char* out, int count) {
    // An empty function tests as false, which is how clearing the override brings OpenSSL back.
    if (const auto& source = RandomBytesOverride()) return source(out, count);
    // Compared with 1 because RAND_bytes can also report failure as -1, which would pass as true.
    return RAND_bytes(out, count) == 1;
}
}  // namespace

void Utilities::SetRandomBytesSourceForTests(std::function<bool(unsigned char*, int)> source) {
    RandomBytesOverride() = std::move(source);
}

std::string Utilities::GenerateRandomString(int length) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    // Ten digits, 25 capitals (W is not among them), 26 small letters and three marks make up the
    // 64.
    static constexpr std::string_view kCharset =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    static_assert(kCharset.size() == 64);
    std::string result;
    result.reserve(static_cast<size_t>(length));
    unsigned char bytes[16];
    // About a quarter of the bytes pass the filter (64 of 256), so a round of 16 yields some four
    // characters and a nonce of 32 takes around eight rounds.
    while (static_cast<int>(result.size()) < length) {
        if (!RandomBytes(bytes, sizeof bytes))
            throw std::runtime_error(
                "GenerateRandomString: the cryptographic random source failed");
        // Bytes of 64 and above are dropped so that every character is equally likely.
        for (unsigned char b : bytes) {
            // Bytes left over from the last round are thrown away, so the result has exactly
            // `length` characters.
            if (static_cast<int>(result.size()) >= length) break;
            if (b < kCharset.size()) result += kCharset[b];
        }
    }
    return result;
}

std::string Utilities::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(rawNonce.data(), rawNonce.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        // Unlike GenerateRandomString this does not throw: a failure is logged and gives an empty
        // string, which callers have to check for.
        Log::Error("GenerateSHA256NonceFromRawNonce: SHA-256 failed");
        return "";
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half goes first and each byte gives two digits, so 0x0f becomes "0f" and the 32
        // bytes of the digest make 64 characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

namespace {
// Where the content's anchored position must go for the target to sit on the view's origin;
// false when the view or its content is missing.
bool FocusedContentPosition(const ScrollRect* scrollRect, const RectTransform* target,
                            float offsetX, float offsetY, Vector2& position) {
    if (!scrollRect || !target || !scrollRect->content) return false;
    RectTransform* content = scrollRect->content.Get();
    // Without a viewport the scroll view's own object serves as the origin.
    const GameObject* viewObject =
        scrollRect->viewport ? scrollRect->viewport->GetGameObject() : scrollRect->GetGameObject();
    const Vector3 targetPos = target->GetGameObject()->GetTransform()->Position();
    // Measured in the view's own units, as the content's position is: a popup still scaling in
    // would otherwise move the content by its world distance and miss the target.
    Vector2 from{};
    if (const auto* viewRect = viewObject->GetComponent<RectTransform>())
        from = viewRect->WorldToLocal(targetPos);
    else
        from = Vector2(targetPos - viewObject->GetTransform()->Position());
    // With the content at y = 0 and the target at y = -300 in the view, the content goes to 300;
    // an offsetY of 50 makes that 250. An axis that does not scroll keeps its present coordinate,
    // and nothing here clamps the result to the content's ends.
    position = content->AnchoredPosition();
    if (scrollRect->horizontal) position.x -= from.x + offsetX;
    if (scrollRect->vertical) position.y -= from.y + offsetY;
    return true;
}
}  // namespace

void Utilities::FocusOnItemInScrollRect(ScrollRect* scrollRect, const RectTransform* target,
                                        float offsetX, float offsetY) {
    Vector2 position;
    // On false `position` was never filled in, so it may be used only inside this branch, where
    // `scrollRect` and its content are also known to exist.
    if (FocusedContentPosition(scrollRect, target, offsetX, offsetY, position))
        scrollRect->content->SetAnchoredPosition(position);
}

void Utilities::TweenFocusOnItemInScrollRect(ScrollRect* scrollRect, const RectTransform* target,
                                             float duration, float offsetX, float offsetY) {
    Vector2 position;
    // The goal is worked out once, at the start, so a target that moves during the tween is not
    // followed.
    if (FocusedContentPosition(scrollRect, target, offsetX, offsetY, position))
        Tween::AnchorPos(scrollRect->content.Get(), position, duration).SetUpdate(true);
}

#include "core/utilities/Utilities.h"

#include "engine/localization/Localization.h"

namespace {
struct Parts {
    int64_t days, rest, hours, minutes, seconds;
};

Parts Split(int64_t n) {
    Parts p{};
    p.days = n / 86400;
    p.rest = n % 86400;
    p.hours = p.rest / 3600;
    p.minutes = (p.rest % 3600) / 60;
    p.seconds = p.rest % 60;
    return p;
}

std::string Part(int64_t value, const std::string& term) {
    return std::to_string(value) + Utilities::GetLocalizedString(term);
}
}  // namespace

std::string Utilities::GetLocalizedString(const std::string& term) {
    return Localization::Translate(term);
}

std::string Utilities::FormatTimeSecond(int64_t n, const std::string& dayTerm,
                                        const std::string& hourTerm, const std::string& minuteTerm,
                                        const std::string& secondTerm) {
    Parts p = Split(n);
    std::string out;
    if (n >= 86400) {
        out = Part(p.days, dayTerm);
        if (p.hours != 0) out += Part(p.hours, hourTerm);
        if (p.minutes != 0) out += Part(p.minutes, minuteTerm);
    } else if (p.rest >= 3600) {
        out = Part(p.hours, hourTerm);
        if (p.minutes != 0) out += Part(p.minutes, minuteTerm);
        if (p.seconds != 0) out += Part(p.seconds, secondTerm);
    } else if (p.rest >= 60) {
        out = Part(p.minutes, minuteTerm);
        if (p.seconds != 0) out += Part(p.seconds, secondTerm);
    } else {
        out = Part(p.seconds, secondTerm);
    }
    return out;
}

std::string Utilities::FormatTimeSecondSingleUnit(int64_t n, const std::string& dayTerm,
                                                  const std::string& hourTerm,
                                                  const std::string& minuteTerm,
                                                  const std::string& secondTerm) {
    Parts p = Split(n);
    if (n >= 86400) return Part(p.days, dayTerm);
    if (p.rest >= 3600) return Part(p.hours, hourTerm);
    if (p.rest >= 60) return Part(p.minutes, minuteTerm);
    return Part(p.seconds, secondTerm);
}

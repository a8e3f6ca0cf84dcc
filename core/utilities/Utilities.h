// Shared helpers of every subsystem: number and duration formats, dates, localized text.
#pragma once

#include <cstdint>
#include <string>

class Utilities {
public:
    // Up to three parts, e.g. "1d1h1m"; each part is digits followed by the unit term's text.
    static std::string FormatTimeSecond(int64_t seconds, const std::string& dayTerm,
                                        const std::string& hourTerm, const std::string& minuteTerm,
                                        const std::string& secondTerm);
    // The largest unit only, e.g. "1d".
    static std::string FormatTimeSecondSingleUnit(int64_t seconds, const std::string& dayTerm,
                                                  const std::string& hourTerm,
                                                  const std::string& minuteTerm,
                                                  const std::string& secondTerm);
    static std::string GetLocalizedString(const std::string& term);
};

// Numbers written the way the user's language writes them: the decimal separator comes from
// the user's locale (std::locale("") of the environment), read once; the program's global
// locale is left as it is. Tests put in a locale of their own.
#pragma once

#include <locale>
#include <optional>
#include <string>

class NumberFormat {
public:
    // The user's decimal separator ("." when the environment names no usable locale).
    static char DecimalSeparator();
    // The shortest text that reads back as the same double, with the user's separator
    // ("0.018829", "0,018829" under a comma locale); "NaN", "Infinity", "-Infinity".
    static std::string ShortestRoundTrip(double value);
    // Replaces the user's locale (nothing: back to the environment's).
    static void SetUserLocale(std::optional<std::locale> locale);
};

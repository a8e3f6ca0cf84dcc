// Helpers of the HTTP reply record.
#include "engine/net/HttpMessage.h"

#include <cctype>

namespace {

// Answers questions about a reply: a non-empty error text marks failure, and headers are found by
// a linear scan that ignores case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

bool HttpResponse::NetworkError() const {
    return !error.empty();
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // The first match wins, so later headers of the same name are not returned.
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

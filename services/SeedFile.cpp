#include "services/SeedFile.h"

#include <fstream>

#include "services/ServicesServer.h"

std::optional<nlohmann::json> SeedFile::Section(const ServicesSettings& settings,
                                                const std::string& name, std::string* error) {
    if (!settings.seedPath) return nlohmann::json::object();
    std::ifstream file(*settings.seedPath);
    if (!file) {
        if (error) *error = "cannot read the seed file " + *settings.seedPath;
        return std::nullopt;
    }
    auto seed = nlohmann::json::parse(file, nullptr, false);
    if (seed.is_discarded() || !seed.is_object()) {
        if (error) *error = "the seed file " + *settings.seedPath + " is not a JSON object";
        return std::nullopt;
    }
    auto section = seed.value(name, nlohmann::json::object());
    if (!section.is_object()) {
        if (error) *error = "the seed's " + name + " section must be a JSON object";
        return std::nullopt;
    }
    return section;
}

// The seed file (--seed): the modules' first data, one section per module.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct ServicesSettings;

class SeedFile {
public:
    // The section of that name (a JSON object), an empty object when there is no seed or no
    // such section; nothing, with `error` set, when the file cannot be read or is no object.
    static std::optional<nlohmann::json> Section(const ServicesSettings& settings,
                                                 const std::string& name, std::string* error);
};

// A localization term with the values of its named parameters, as the game's texts carry it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct LocalizedParameterValue {
    std::string Name;
    std::string Value;
};

struct LocalizedTextInfor {
    std::string localizedString;
    // Fills the translation's "{[" + Name + "]}" placeholders, in list order.
    std::vector<LocalizedParameterValue> localizedParameterValues;

    LocalizedTextInfor() = default;
    explicit LocalizedTextInfor(std::string term) : localizedString(std::move(term)) {}

    // Sets the parameter, adding it when the record does not have it yet.
    void SetParameter(const std::string& name, const std::string& value);

    // Content form: {"localizedString": "...", "localizedParameterValues": [{"Name", "Value"}]}.
    void FromJson(const nlohmann::json& json);
};

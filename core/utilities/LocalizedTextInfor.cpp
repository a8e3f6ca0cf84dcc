/*
 * Edits and loads the named parameters of a localization term: one path overwrites or appends a
 * single value, the other fills the record from JSON through a small adapter that reads each list
 * entry.
 */
#include "core/utilities/LocalizedTextInfor.h"

#include "engine/content/Content.h"

void LocalizedTextInfor::SetParameter(const std::string& name, const std::string& value) {
    for (LocalizedParameterValue& p : localizedParameterValues)
        if (p.Name == name) {
            p.Value = value;
            return;
        }
    localizedParameterValues.push_back({name, value});
}

namespace {
struct ParameterRecord {
    LocalizedParameterValue value;
    void FromJson(const nlohmann::json& json) {
        ReadField(json, "Name", value.Name);
        ReadField(json, "Value", value.Value);
    }
};
}  // namespace

void LocalizedTextInfor::FromJson(const nlohmann::json& json) {
    ReadField(json, "localizedString", localizedString);
    std::vector<ParameterRecord> records;
    ReadField(json, "localizedParameterValues", records);
    // When the key is absent the present parameters stay; an empty array under it clears them.
    if (json.contains("localizedParameterValues")) {
        localizedParameterValues.clear();
        for (ParameterRecord& r : records) localizedParameterValues.push_back(std::move(r.value));
    }
}

/*
 * Loads the links and news from the settings file on first use and keeps them in one
 * function-local optional. Missing or mistyped fields fall back to defaults instead of failing the
 * whole read.
 */
#include "online/menu/OnlineLinks.h"

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "platform/device/DeviceInfo.h"

namespace {
std::optional<OnlineLinks>& Cached() {
    static std::optional<OnlineLinks> links;
    return links;
}

std::string Text(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

OnlineLinks Read() {
    OnlineLinks links;
    auto json = Content::ReadJson(OnlineLinks::kSettingsFile);
    if (!json || !json->is_object()) {
        Log::Warning("OnlineLinks: {} does not read", OnlineLinks::kSettingsFile);
        return links;
    }
    links.policyURL = Text(*json, "policyURL");
    links.communityURL = Text(*json, "communityURL");
    links.storePageUrl = Text(*json, "storePageUrl");
    // Only an integer replaces the default: 30 is taken, while 30.5 or "30" leaves 50.
    if (auto price = json->find("renamePrice"); price != json->end() && price->is_number_integer())
        links.renamePrice = price->get<int>();
    if (auto news = json->find("news"); news != json->end() && news->is_array())
        for (const auto& n : *news) {
            // The id keys an entry's viewed flag, so an entry without one is dropped.
            if (!n.is_object() || Text(n, "id").empty()) continue;
            links.news.push_back(
                {Text(n, "id"), Text(n, "titleTerm"), Text(n, "textTerm"), Text(n, "detailsURL")});
        }
    return links;
}
}  // namespace

std::string OnlineLinks::StorePageForThisApp() const {
    std::string url = storePageUrl;
    // Replaces the first "{id}" only; 4 is its length.
    if (auto at = url.find("{id}"); at != std::string::npos)
        url.replace(at, 4, DeviceInfo::PackageName());
    return url;
}

const OnlineLinks& OnlineLinks::Get() {
    if (!Cached()) Cached() = Read();
    return *Cached();
}

void OnlineLinks::SetOverrideForTests(std::optional<OnlineLinks> links) {
    // Passing nullopt empties the cache, and the next Get reads the file again.
    Cached() = std::move(links);
}

// The links and news of the menu and settings popups, read from content/settings/online.json:
// the privacy policy, the community page, the store page ("{id}" stands for the app's package
// id), the news entries, and the gem price of a rename after the free one.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct NewsEntry {
    std::string id;
    std::string titleLocalizedString;
    std::string textLocalizedString;
    std::string detailsURL;
};

struct OnlineLinks {
    static constexpr const char* kSettingsFile = "settings/online.json";

    std::string policyURL;
    std::string communityURL;
    std::string storePageUrl;
    std::vector<NewsEntry> news;
    int renamePrice = 50;

    // The store page of this app: `storePageUrl` with "{id}" replaced by the package id.
    std::string StorePageForThisApp() const;

    // Read once per process; a file that does not read gives empty links (logged), which
    // the browser then refuses.
    static const OnlineLinks& Get();
    static void SetOverrideForTests(std::optional<OnlineLinks> links);
};

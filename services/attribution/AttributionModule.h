// The attribution service: sessions that give a device its attribution id (adid) and the
// attribution the admin set, events by six-character token, and ad revenue, each event
// counted once per callback id.
#pragma once

#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ServicesModule.h"

class AttributionModule : public ServicesModule {
public:
    std::string Name() const override { return "attribution"; }
    bool Register(ServicesServer& server, std::string* error) override;

    static constexpr size_t kMaxRows = 20000;
    static constexpr size_t kMaxParameters = 50;

    // Six lower-case letters or digits.
    static bool IsEventToken(const std::string& token);

private:
    void RegisterClient(ServicesServer& server);
    void RegisterAdmin(ServicesServer& server);
    nlohmann::json Attribution();

    ServicesServer* server_ = nullptr;
    std::mutex mutex_;
};

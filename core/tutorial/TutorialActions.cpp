/*
 * Keeps one table from action name to handler and runs a step's actions through it. Registration
 * has to come before the tutorial content is parsed, because the parser asks Has about each action
 * name and refuses a document that uses an unregistered one. Run looks the name up again at play
 * time and hands the handler the whole call.
 */
#include "core/tutorial/TutorialActions.h"

#include <cstdlib>
#include <map>

#include "core/tutorial/Tutorial.h"
#include "engine/log/Log.h"

namespace {
std::map<std::string, TutorialActions::Handler>& Registry() {
    static std::map<std::string, TutorialActions::Handler> registry;
    return registry;
}
}  // namespace

// The whole text must be a number: "2.5" gives 2.5, while "2x" stops at the x and gives the
// fallback.
float TutorialAction::ArgFloat(float fallback) const {
    if (arg.empty()) return fallback;
    char* end = nullptr;
    float value = std::strtof(arg.c_str(), &end);
    return end && *end == '\0' ? value : fallback;
}

void TutorialActions::Register(const std::string& name, Handler handler) {
    Registry()[name] = std::move(handler);
}

bool TutorialActions::Has(const std::string& name) {
    return Registry().count(name) > 0;
}

bool TutorialActions::Run(const TutorialActionCall& call) {
    if (!call.action) return false;
    auto it = Registry().find(call.action->name);
    if (it == Registry().end()) {
        Log::Error("tutorial action '{}' is not known", call.action->name);
        return false;
    }
    it->second(call);
    return true;
}

std::vector<std::string> TutorialActions::Names() {
    std::vector<std::string> names;
    for (const auto& [name, handler] : Registry()) names.push_back(name);
    return names;
}

void TutorialActions::RegisterCore() {
    Register("CompleteTutorial", [](const TutorialActionCall& c) {
        if (c.tutorial) c.tutorial->CompleteTutorial();
    });
    Register("TutDone", [](const TutorialActionCall& c) {
        if (c.tutorial) c.tutorial->TutDone();
    });
}

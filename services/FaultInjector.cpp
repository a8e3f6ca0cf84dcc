// The fault table and its JSON form.
#include "services/FaultInjector.h"

namespace {

bool IsAdminPath(std::string_view path) {
    return path.rfind("/__admin", 0) == 0;
}

}  // namespace

nlohmann::json Fault::ToJson() const {
    nlohmann::json out = {{"id", id},
                          {"path", path},
                          {"status", status},
                          {"body", body},
                          {"contentType", contentType},
                          {"delayMs", delayMs},
                          {"drop", drop},
                          {"afterHandling", afterHandling}};
    out["remaining"] = remaining ? nlohmann::json(*remaining) : nlohmann::json(nullptr);
    return out;
}

std::optional<Fault> Fault::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Fault> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("a fault is a JSON object");
    Fault fault;
    auto path = json.find("path");
    if (path == json.end() || !path->is_string()) return fail("\"path\" must be a text");
    fault.path = path->get<std::string>();
    if (fault.path.empty() || fault.path[0] != '/') return fail("\"path\" must start with /");
    if (IsAdminPath(fault.path)) return fail("the admin endpoints cannot be faulted");

    auto integer = [&](const char* name, int low, int high, int& field) -> bool {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return true;
        if (!it->is_number_integer()) return false;
        auto value = it->get<int64_t>();
        if (value < low || value > high) return false;
        field = static_cast<int>(value);
        return true;
    };
    if (!integer("status", 100, 999, fault.status))
        return fail("\"status\" must be a whole number from 100 to 999");
    if (!integer("delayMs", 0, 600000, fault.delayMs))
        return fail("\"delayMs\" must be a whole number from 0 to 600000");
    int count = 0;
    if (!integer("count", 1, 1000000000, count))
        return fail("\"count\" must be a whole number of at least 1");
    if (json.contains("count") && !json["count"].is_null()) fault.remaining = count;

    if (auto drop = json.find("drop"); drop != json.end() && !drop->is_null()) {
        if (!drop->is_boolean()) return fail("\"drop\" must be true or false");
        fault.drop = drop->get<bool>();
    }
    if (auto after = json.find("afterHandling"); after != json.end() && !after->is_null()) {
        if (!after->is_boolean()) return fail("\"afterHandling\" must be true or false");
        fault.afterHandling = after->get<bool>();
    }
    if (auto body = json.find("body"); body != json.end() && !body->is_null()) {
        fault.body = body->is_string() ? body->get<std::string>() : body->dump();
    }
    if (auto type = json.find("contentType"); type != json.end() && !type->is_null()) {
        if (!type->is_string()) return fail("\"contentType\" must be a text");
        fault.contentType = type->get<std::string>();
    }
    if (fault.drop && fault.status != 0) return fail("a fault either drops or answers a status");
    if (!fault.drop && fault.status == 0 && fault.delayMs == 0)
        return fail("a fault needs a \"status\", a \"delayMs\" or \"drop\": true");
    if (fault.status != 0) {
        // The services' error replies carry a JSON record with a "Message" text.
        if (!json.contains("body") || json["body"].is_null())
            fault.body =
                nlohmann::json{{"Message", "Injected fault " + std::to_string(fault.status)}}
                    .dump();
        if (fault.contentType.empty()) {
            bool isJson = !nlohmann::json::parse(fault.body, nullptr, false).is_discarded();
            fault.contentType = isJson ? "application/json" : "text/plain";
        }
    }
    return fault;
}

int64_t FaultInjector::Add(Fault fault) {
    std::lock_guard lock(mutex_);
    fault.id = nextId_++;
    faults_.push_back(std::move(fault));
    return faults_.back().id;
}

size_t FaultInjector::Clear(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    size_t before = faults_.size();
    if (!path) {
        faults_.clear();
    } else {
        std::erase_if(faults_, [&](const Fault& f) { return f.path == *path; });
    }
    return before - faults_.size();
}

std::vector<Fault> FaultInjector::List() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

std::optional<Fault> FaultInjector::Take(std::string_view path) {
    if (IsAdminPath(path)) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto best = faults_.end();
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (path.substr(0, it->path.size()) != it->path) continue;
        if (best == faults_.end() || it->path.size() > best->path.size()) best = it;
    }
    if (best == faults_.end()) return std::nullopt;
    Fault taken = *best;
    if (best->remaining && --*best->remaining <= 0) faults_.erase(best);
    return taken;
}

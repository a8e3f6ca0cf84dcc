#include "platform/notifications/DesktopNotifications.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "engine/log/Log.h"

namespace {
std::function<void(const ScheduledNotification&)>& Banner() {
    static std::function<void(const ScheduledNotification&)> sink;
    return sink;
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    Load();
}

void DesktopNotifications::SetBannerSink(std::function<void(const ScheduledNotification&)> sink) {
    Banner() = std::move(sink);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

void DesktopNotifications::Schedule(const std::string& channel, const std::string& title,
                                    const std::string& text, const DateTime& fireTime) {
    bool known = false;
    for (const auto& c : channels_) known = known || c.id == channel;
    if (!known) {
        Log::Warning("notifications: channel '{}' is not registered; '{}' is not scheduled",
                     channel, title);
        return;
    }
    scheduled_.push_back({channel, title, text, fireTime});
    Save();
}

void DesktopNotifications::CancelAll() {
    scheduled_.clear();
    Save();
}

void DesktopNotifications::RequestPermission() {
    // The desktop has no permission dialog: asking grants it.
    granted_ = true;
}

void DesktopNotifications::Update(const DateTime& now) {
    std::vector<ScheduledNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->fireTime <= now) {
            due.push_back(*it);
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    Save();
    for (const auto& n : due) {
        Log::Info("notification: {} | {}", n.title, n.text);
        if (Banner()) Banner()(n);
    }
}

void DesktopNotifications::Save() const {
    if (folder_.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : scheduled_)
        list.push_back({{"channel", n.channel},
                        {"title", n.title},
                        {"text", n.text},
                        {"fireTime", n.fireTime.ToStored()}});
    const auto file = folder_ / kFileName;
    const auto temp = folder_ / (std::string(kFileName) + ".tmp");
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            Log::Warning("notifications: cannot write {}", temp.string());
            return;
        }
        out << list.dump(2) << '\n';
    }
    // A rename keeps the last good schedule if the process dies while writing.
    std::filesystem::rename(temp, file, ec);
    if (ec) Log::Warning("notifications: cannot replace {}: {}", file.string(), ec.message());
}

void DesktopNotifications::Load() {
    if (folder_.empty()) return;
    const auto file = folder_ / kFileName;
    if (!Files::Exists(file)) return;
    std::string error;
    const auto text = Files::ReadAll(file, &error);
    const auto list = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!list.is_array()) {
        Log::Warning("notifications: {} is unreadable{}; starting with no schedule", file.string(),
                     text ? "" : " (" + error + ")");
        return;
    }
    // An entry is kept only whole: a field of another kind drops that entry, not the schedule.
    const auto text_of = [](const nlohmann::json& e,
                            const char* name) -> std::optional<std::string> {
        auto it = e.find(name);
        if (it == e.end()) return std::string();
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    size_t dropped = 0;
    for (const auto& e : list) {
        if (!e.is_object()) {
            ++dropped;
            continue;
        }
        auto channel = text_of(e, "channel"), title = text_of(e, "title"),
             body = text_of(e, "text"), fire = text_of(e, "fireTime");
        if (!channel || !title || !body || !fire) {
            ++dropped;
            continue;
        }
        auto when = DateTime::ReadStored(*fire);
        if (when == DateTime::MinValue()) continue;
        ScheduledNotification n;
        n.channel = std::move(*channel);
        n.title = std::move(*title);
        n.text = std::move(*body);
        n.fireTime = when;
        scheduled_.push_back(n);
        // A channel a notification was scheduled on was registered then.
        RegisterChannel({n.channel, n.channel, "", 3});
    }
    if (dropped > 0)
        Log::Warning("notifications: {} of the entries in {} are malformed and were dropped",
                     dropped, file.string());
}

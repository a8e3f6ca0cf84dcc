// The world-time answer, read from the services' clock (which tests can pin).
#include "services/worldtime/WorldTimeModule.h"

#include <chrono>

#include "services/ServicesServer.h"

namespace {

using namespace std::chrono;

// ISO 8601 week of the year: week 1 holds the year's first Thursday.
int IsoWeek(sys_days day) {
    weekday wd{day};
    // ISO numbering runs from 1 for Monday to 7 for Sunday.
    int isoDay = static_cast<int>(wd.iso_encoding());
    // Moves to the Thursday of the same Monday-to-Sunday week, and that Thursday's year owns the
    // week. Friday 1 January 2021 gives 31 December 2020, which is 365 days after 1 January 2020;
    // 365 / 7 + 1 makes it week 53.
    sys_days thursday = day + days{4 - isoDay};
    year_month_day ymd{thursday};
    sys_days firstOfYear = sys_days{ymd.year() / January / 1};
    return static_cast<int>((thursday - firstOfYear).count() / 7) + 1;
}

// The date, the time and the week all come from the one `now` passed in, so they agree even if
// midnight passes while the answer is built.
nlohmann::json Answer(system_clock::time_point now, const std::string& clientIp) {
    auto day = floor<days>(now);
    year_month_day ymd{day};
    sys_days firstOfYear = sys_days{ymd.year() / January / 1};
    std::string iso = ServicesClock::FormatIso(now);
    return {
        {"abbreviation", "UTC"},
        {"client_ip", clientIp},
        {"datetime", iso},
        {"day_of_week", weekday{day}.c_encoding()},
        {"day_of_year", (day - firstOfYear).count() + 1},
        {"dst", false},
        {"dst_from", nullptr},
        {"dst_offset", 0},
        {"dst_until", nullptr},
        {"raw_offset", 0},
        {"timezone", "Etc/UTC"},
        {"unixtime", floor<seconds>(now.time_since_epoch()).count()},
        {"utc_datetime", iso},
        {"utc_offset", "+00:00"},
        {"week_number", IsoWeek(day)},
    };
}

}  // namespace

bool WorldTimeModule::Register(ServicesServer& server, std::string* error) {
    ServicesClock& clock = server.Clock();
    // The handler holds a reference to the server's clock and reads it per request, so the clock
    // must outlive the route.
    server.Get("/api/ip", [&clock](const ServicesRequest& req, httplib::Response& res) {
        ServicesReply::Json(res, Answer(clock.Now(), req.Http().remote_addr));
    });
    return true;
}

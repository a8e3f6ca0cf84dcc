// Reminders when the world-time service's clock is not the device's: delays are measured on
// the game clock, fire times on the device clock the scheduler fires on.
#include <httplib.h>

#include <csignal>
#include <thread>

#include "core/time/TimeController.h"
#include "engine/time/DeviceClock.h"
#include "flow_fixture.h"
#include "live/notifications/PushNotificationController.h"
#include "platform/notifications/LocalNotifications.h"

namespace {
using namespace std::chrono_literals;

TEST_F(FlowTest, RemindersFireAtTheDevicesNowPlusTheDelayWhenTheWorldClockDiffers) {
    std::signal(SIGPIPE, SIG_IGN);
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    // Three hours ahead of the device.
    server.Get("/api/ip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"datetime": "2026-06-01T13:00:00.000000+00:00"})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(2ms);
    setenv("LANE_BATTLE_WORLD_TIME_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);

    auto owned = std::make_unique<RecordingNotifications>();
    RecordingNotifications* recorder = owned.get();
    LocalNotifications::Install(std::move(owned));
    DeviceClock::PinLocal(DateTime(2026, 6, 1, 10, 0, 0));
    Boot();
    for (int i = 0; i < 300 && !TimeController::Instance()->IsTimeLodaed(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(TimeController::Instance()->IsTimeLodaed());
    PushNotificationController* push = PushNotificationController::Instance();
    push->lastScheduleRealtime = -999;
    push->PlanOnPause();
    // 13:00 on the game clock is past noon: tomorrow 12:00 is 23 hours away, which the device
    // clock (10:00) reaches at 09:00 tomorrow.
    std::vector<DateTime> freeGems;
    for (const auto& n : recorder->Scheduled())
        if (n.title.rfind("Free gems", 0) == 0) freeGems.push_back(n.fireTime);
    ASSERT_EQ(freeGems.size(), 1u);
    EXPECT_NEAR((freeGems[0] - DateTime(2026, 6, 2, 9, 0, 0)).TotalSeconds(), 0, 60);

    LocalNotifications::Install(nullptr);
    setenv("LANE_BATTLE_WORLD_TIME_URL", "", 1);
    server.stop();
    thread.join();
}
}  // namespace

// A booted game driven the way a person plays it: buttons are pressed by name through the input
// layer's hit-testing, frame by frame on the headless engine.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "battle/BattleController.h"
#include "battle/BattleUI.h"
#include "battle/popups/LosePopup.h"
#include "battle/popups/PauseBattlePopup.h"
#include "battle/popups/WinPopup.h"
#include "battle/screen/BattleAnalytics.h"
#include "battle/screen/BattleState.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "live/daily_reward/DailyRewardPopup.h"
#include "online/menu/AppRatingPopup.h"
#include "progression/items/Item.h"
#include "support/GameTest.h"

class FlowTest : public GameTest {
protected:
    std::vector<BattleAnalyticsCall> analytics;
    std::vector<std::string> errors;
    uint64_t analyticsToken = 0;
    // The login calendars open by themselves on the home screen from the second battle on;
    // flows about something else close them as a player would, before they pay. The
    // calendars' own tests turn this off.
    bool closeLoginCalendars = true;

    void SetUp() override {
        GameTest::SetUp();
        analyticsToken = BattleAnalytics::onLogged().Add(
            [this](const BattleAnalyticsCall& c) { analytics.push_back(c); });
        Log::SetSink([this](LogLevel level, std::string_view line) {
            // The game-services SDK has no app id in tests, and no cloud backend is configured:
            // both say so as errors, which is their own business.
            if (level == LogLevel::Error && line.find("Tovra") == std::string_view::npos &&
                line.find("Firebase dependencies") == std::string_view::npos)
                errors.emplace_back(line);
        });
    }
    void TearDown() override {
        BattleAnalytics::onLogged().Remove(analyticsToken);
        Log::SetSink({});
        GameTest::TearDown();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }
    // A fresh run on a fresh save, as a new install.
    void Restart() {
        Engine::Reset();
        EventBus::Clear();
        Random::Seed(1234);
        KeyValueStore::OpenInMemory();
        GameScenes::Register();
        if (startPastOnboarding) MarkOnboardingDone();
    }
    // The news opens on the first home screen of every run, and the rating prompt once per
    // install after its tutorial; flows about something else do without them (the news is
    // marked shown for the run before the home screen shows, the prompt closed as a player
    // would). Their own tests turn this off.
    bool closeStartupNotices = true;

    // Boots into "Game" and lets its first frame run.
    void Boot() {
        ASSERT_TRUE(SceneManager::LoadScene("Loading"));
        bool game = false;
        for (double t = 0; t < 10 && !game; t += kFrame) {
            if (PopupController* popups = PopupController::Instance();
                popups && closeStartupNotices)
                popups->isShowNewVersionPopup = true;
            Engine::Step(kFrame);
            game = SceneManager::ActiveScene()->Name() == "Game";
        }
        ASSERT_TRUE(game);
        Frames(2);
        if (closeStartupNotices) CloseRatingPrompt();
        if (closeLoginCalendars) SettleLoginCalendars();
    }
    void CloseRatingPrompt() {
        PopupController* popups = PopupController::Instance();
        if (!popups) return;
        bool closed = false;
        for (const Ref<BigPopup>& p : popups->Stack())
            if (auto* prompt = dynamic_cast<AppRatingPopup*>(p.Get());
                prompt && !prompt->isClosing) {
                prompt->Close();
                closed = true;
            }
        if (closed) Frames(30);
    }
    // The calendars open once the result popup has finished: waits for that, then closes them.
    void SettleLoginCalendars() {
        PopupController* popups = PopupController::Instance();
        for (double t = 0; popups && t < 4; t += kFrame) {
            bool onlyCalendars = true;
            for (const Ref<BigPopup>& p : popups->Stack())
                if (!dynamic_cast<DailyRewardPopup*>(p.Get())) onlyCalendars = false;
            if (onlyCalendars) break;
            Frames(1);
        }
        Frames(2);
        CloseLoginCalendars();
    }
    // Closes every login calendar on screen (nothing is granted: their tiles pay later).
    void CloseLoginCalendars() {
        // One at a time: a closed calendar is destroyed 0.317 s later, uncovering the next.
        for (int i = 0; i < 4; ++i) {
            DailyRewardPopup* top = nullptr;
            if (PopupController* popups = PopupController::Instance())
                for (const Ref<BigPopup>& p : popups->Stack())
                    if (auto* calendar = dynamic_cast<DailyRewardPopup*>(p.Get())) top = calendar;
            if (!top) return;
            if (!top->isClosing) top->Close();
            Frames(30);
        }
    }
    BattleState* Screen() const { return GameStateController::Instance()->battleState.Get(); }
    BattleController* Battle() const { return BattleController::Instance(); }
    DataController* Data() const { return DataController::Instance(); }
    // A press and release at the object's centre, as a mouse click; false when it is not on
    // screen.
    bool Click(const std::string& name) {
        bool clicked = Input::ClickByName(name);
        Frames(1);
        return clicked;
    }
    // Whether the named object is on screen and its button takes presses.
    bool Pressable(const std::string& name) const {
        GameObject* o = Input::FindUIObject(name);
        if (!o) return false;
        auto* b = o->GetComponent<Button>();
        return b && b->IsInteractable();
    }
    // Presses every spawn button the food covers, again and again, until the battle is over
    // or `limit` seconds of game time have passed.
    BattleStatus PlayUntilTheEnd(double limit = 600) {
        double start = Time::GameTime();
        while (Battle()->status == BattleStatus::InProgress && Time::GameTime() - start < limit) {
            if (Pressable("SpawnAllyButton")) Click("SpawnAllyButton");
            // A support-card offer pauses the game until a card is picked, as a player would.
            if (Pressable("SupportCardTile_0")) Click("SupportCardTile_0");
            Frames(6);
        }
        return Battle()->status;
    }
    // Runs frames until the popup of class T is open on screen (or `limit` seconds of game time
    // and as many of wall time passed: a popup may wait on a reply from the local services).
    template <class T>
    T* WaitForPopup(double limit = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        for (double t = 0; t < limit || std::chrono::steady_clock::now() < until; t += kFrame) {
            if (T* p = FindObjectOfType<T>(); p && p->IsActiveAndEnabled()) return p;
            Frames(1);
            if (t >= limit) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return nullptr;
    }
    // Runs frames until the scene reload that a collect starts has put a fresh screen up.
    // `limit` is game time, and as much wall time besides: a reload that waits on a real reply
    // (a download from the local services) must not run out of frames on a slow machine.
    bool WaitForReload(BattleState* before, double limit = 5) {
        Ref<BattleState> old(before);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        for (double t = 0; t < limit || std::chrono::steady_clock::now() < until; t += kFrame) {
            Frames(1);
            if (!old && Screen() && Screen()->IsActiveAndEnabled()) {
                Frames(60);
                if (closeLoginCalendars) SettleLoginCalendars();
                return true;
            }
            // Past the game-time limit only the reply is awaited: do not race through frames.
            if (t >= limit) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Steps frames until `done` holds or `seconds` of real time have passed: for what waits on
    // the local services.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

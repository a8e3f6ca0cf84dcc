// The survival result's doubling with ads on, against the services on an ephemeral port: the
// "X2CoinButton" plays a rewarded ad, and only once the ad is closed are twice the coins paid
// after the reload, with the result's placement; with no ad to show nothing is paid and the
// plain collect still works.
#include <chrono>
#include <thread>

#include "ads_flow_fixture.h"
#include "core/popups/AdNotReadyYetPopup.h"
#include "core/widgets/AdButton.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "live/events/ChooseSurvivalUpgradeOptionsPopup.h"
#include "live/events/SurvivalEventController.h"
#include "live/events/SurvivalEventPopup.h"
#include "live/events/SurvivalEventResultPopup.h"
#include "online/ads/MaxAdsController.h"
#include "online/max/TovraMaxInitialization.h"
#include "platform/ads/AdMediation.h"
#include "platform/attribution/Attribution.h"
#include "progression/items/Resource.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraInitialization.h"
#include "sdk/TovraSettings.h"
#include "support/CloudTestBackend.h"

namespace {

using nlohmann::json;

class SurvivalAdsTest : public AdsFlowTest {
protected:
    void SetUp() override {
        AdsFlowTest::SetUp();
        // The event opens after five battles.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 5);
        flowToken =
            Resource::onFlowLogged().Add([this](const ResourceFlow& f) { flows.push_back(f); });
    }
    void TearDown() override {
        Resource::onFlowLogged().Remove(flowToken);
        AdsFlowTest::TearDown();
    }
    SurvivalEventController* Run() const { return SurvivalEventController::Instance(); }
    // From the home screen's button to a run lost with `coins` collected, its result on screen.
    SurvivalEventLosePopup* LoseARunWith(int64_t coins) {
        if (!Click("SurvivalEventButton") || !WaitForPopup<SurvivalEventPopup>()) return nullptr;
        RunSeconds(0.7);
        if (!Click("SurvivalStartButton")) return nullptr;
        // The run opens with a choice; take its first card.
        if (!WaitForPopup<ChooseSurvivalUpgradeOptionsPopup>()) return nullptr;
        RunSeconds(0.7);
        if (!Click("SurvivalOptionCard_0")) return nullptr;
        RunSeconds(0.5);
        Run()->coinsCollected = coins;
        Run()->FieldAllyBase()->TakeDamage(1e9f, false);
        SurvivalEventLosePopup* lost = WaitForPopup<SurvivalEventLosePopup>();
        if (lost) RunSeconds(0.7);
        return lost;
    }
    std::string Coins() const { return KeyValueStore::GetString("SurvivalEventCoin", "0"); }

    std::vector<ResourceFlow> flows;
    uint64_t flowToken = 0;
};

TEST_F(SurvivalAdsTest, TheX2ButtonPaysTwiceTheCoinsOnlyAfterTheWatchedAdCloses) {
    ASSERT_EQ(backend->PutJson("/__admin/ads/units/local-rewarded",
                               {{"waterfall", {{{"networkName", "LocalNetA"}, {"revenue", 0.01}}}},
                                {"durationSeconds", 1}}),
              200);
    Boot();
    BattleState* home = Screen();
    ASSERT_TRUE(StepUntil([] {
        MaxAdsController* max = MaxAdsController::Instance();
        return max && max->IsVideoRewardAdsReady();
    }));
    SurvivalEventLosePopup* lost = LoseARunWith(7);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->coinsCollected, 12);
    auto* mark = lost->x2CoinButton->GetGameObject()->GetComponent<AdButton>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->adObject->ActiveSelf()) << "ads on: the doubling is an ad";

    flows.clear();
    ASSERT_TRUE(Click("X2CoinButton"));
    ASSERT_TRUE(StepUntil([] { return Input::FindUIObject("AdCloseButton") != nullptr; }, 5));
    // Nothing is paid and nothing reloads while the ad plays.
    RunSeconds(1.2);
    EXPECT_EQ(Coins(), "0");
    EXPECT_TRUE(lost->x2CoinButton->interactable);
    EXPECT_EQ(Screen(), home);
    ASSERT_TRUE(Click("AdCloseButton"));
    ASSERT_TRUE(WaitForReload(home));
    EXPECT_EQ(Coins(), "24");
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].placement, "x2_coin_lose_survival_event");
    EXPECT_EQ(flows[0].amount, 24);
    EXPECT_EQ(Data()->NumberRewardedAdsViewed(), 1);
    EXPECT_EQ(Battle()->status, BattleStatus::None);
}

TEST_F(SurvivalAdsTest, WithNoAdToShowTheX2ButtonPaysNothingAndTheCollectStillPays) {
    ASSERT_TRUE(
        backend
            ->PostJson("/__admin/faults",
                       {{"path", "/ads/v1/load"}, {"status", 204}, {"body", {{"fill", false}}}})
            .is_object());
    Boot();
    BattleState* home = Screen();
    SurvivalEventLosePopup* lost = LoseARunWith(7);
    ASSERT_NE(lost, nullptr);
    ASSERT_TRUE(Click("X2CoinButton"));
    ASSERT_NE(WaitForPopup<AdNotReadyYetPopup>(), nullptr);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("CloseButton"));
    RunSeconds(0.7);
    EXPECT_EQ(Coins(), "0");
    EXPECT_FALSE(lost->Collected());
    EXPECT_EQ(Screen(), home) << "no reload without a collect";
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(home));
    EXPECT_EQ(Coins(), "12");
    EXPECT_EQ(Data()->NumberRewardedAdsViewed(), 0);
}
}  // namespace

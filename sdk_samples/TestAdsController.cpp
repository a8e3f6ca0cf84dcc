/*
 * Shows the play time in a label and brackets each ad with a pause and a resume of the SDK. The
 * SDK instance is looked up at each use, so without one the pause and resume do nothing and the
 * time reads 0.
 */
#include "sdk_samples/TestAdsController.h"

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "sdk/CustomAdsController.h"
#include "sdk/TovraBehaviour.h"

namespace {
void Resume() {
    if (TovraBehaviour* sdk = TovraBehaviour::GetInstance()) sdk->OnApplicationResume();
}
void Pause() {
    if (TovraBehaviour* sdk = TovraBehaviour::GetInstance()) sdk->OnApplicationPause();
}
int32_t TotalTimePlay() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    return sdk ? sdk->GetTotalTimePlay() : 0;
}
}  // namespace

void TestAdsController::OnStarted() {
    StartRoutine(ShowTime());
}

Routine TestAdsController::ShowTime() {
    while (true) {
        if (textTime) textTime->SetText(std::to_string(TotalTimePlay()));
        co_await WaitForSecondsRealtime(1);
    }
}

void TestAdsController::ShowInterstitial() {
    CustomAdsController* ads = CustomAdsController::Instance();
    if (!ads) return;
    // Comes after the null check, since without a manager no callback would resume the SDK, and
    // before the show call, so that a callback fired at once still finds the pause already set.
    // The completed callback only logs; resuming is left to the other two.
    Pause();
    ads->ShowInterstitial([] { Log::Info("Ad Interstitial completed"); },
                          [] {
                              Log::Info("Ad Interstitial closed");
                              Resume();
                              Log::Info("CurrentTime: {}", TotalTimePlay());
                          },
                          // No ad at all: the mark set above is cleared again.
                          [] { Resume(); });
}

void TestAdsController::ShowVideoAds() {
    CustomAdsController* ads = CustomAdsController::Instance();
    if (!ads) return;
    Pause();
    ads->ShowVideoAds([] { Log::Info("User nhan thuong"); },
                      [] {
                          Log::Info("Video Ad closed");
                          Resume();
                      },
                      [] { Resume(); });
}

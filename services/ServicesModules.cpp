// Every module of the services process, in the order they register.
#include "services/ServicesModules.h"

#include <memory>

#include "services/ServicesServer.h"
#include "services/ads/AdMediationModule.h"
#include "services/attribution/AttributionModule.h"
#include "services/cloud/CloudBackendModule.h"
#include "services/giftcode/GiftCodeModule.h"
#include "services/sdk/SdkAdsModule.h"
#include "services/sdk/SdkAnalyticsModule.h"
#include "services/sdk/SdkRankingModule.h"
#include "services/sdk/SdkServicesModule.h"
#include "services/store/StoreModule.h"
#include "services/worldtime/WorldTimeModule.h"

void AddDefaultServicesModules(ServicesServer& server) {
    server.AddModule(std::make_unique<WorldTimeModule>());
    server.AddModule(std::make_unique<SdkServicesModule>());
    server.AddModule(std::make_unique<SdkAnalyticsModule>());
    server.AddModule(std::make_unique<SdkRankingModule>());
    server.AddModule(std::make_unique<SdkAdsModule>());
    server.AddModule(std::make_unique<CloudBackendModule>());
    server.AddModule(std::make_unique<AdMediationModule>());
    server.AddModule(std::make_unique<AttributionModule>());
    server.AddModule(std::make_unique<StoreModule>());
    server.AddModule(std::make_unique<GiftCodeModule>());
}

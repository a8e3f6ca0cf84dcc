// The glue to the ad-mediation service: loads and shows the ads.
#pragma once

#include "core/base/Singleton.h"

class MaxAdsController : public SingletonPersistent<MaxAdsController> {};

// Stands for an AppLovin MAX network in the ads sample; it never has an ad.
#pragma once

#include "sdk_samples/NeverReadyAdSource.h"

class SampleMAXAdsController : public NeverReadyAdSource {};

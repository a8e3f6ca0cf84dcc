// Stands for an IronSource network in the ads sample; it never has an ad.
#pragma once

#include "sdk_samples/NeverReadyAdSource.h"

class SampleIronSourceAdsController : public NeverReadyAdSource {};

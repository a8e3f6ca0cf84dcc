// Explains the summon insurance; its words are content.
#pragma once

#include "core/popups/BigPopup.h"

class SummonInsurancePopup : public BigPopup {};

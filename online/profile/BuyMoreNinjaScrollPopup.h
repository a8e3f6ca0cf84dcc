// The ninja event's "more scrolls" notice: a plain popup whose content is its template's; the
// recurring event names it when it offers scrolls.
#pragma once

#include "core/popups/BigPopup.h"

class BuyMoreNinjaScrollPopup : public BigPopup {};

// The ninja event's information popup: a plain popup whose content is its template's.
#pragma once

#include "core/popups/BigPopup.h"

class NinjaEventPopup : public BigPopup {};

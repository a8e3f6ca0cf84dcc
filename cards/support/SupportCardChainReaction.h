// Chain Reaction: acts only through the stat modifiers that name it.
#pragma once

#include "cards/support/SupportCard.h"

class SupportCardChainReaction : public SupportCard {};

// Clips its subtree to its own rectangle, for drawing and for the pointer alike (the viewport of
// a scroll view).
#pragma once

#include "engine/core/Component.h"

class RectMask2D : public Behaviour {};

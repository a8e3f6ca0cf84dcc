// Shows due feature-unlock panels and tutorials.
#pragma once

#include "core/base/Singleton.h"

class TutorialController : public Singleton<TutorialController> {};

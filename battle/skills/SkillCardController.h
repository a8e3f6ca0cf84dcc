// Every skill card and the battle's skill buttons.
#pragma once

#include "core/base/Singleton.h"

class SkillCardController : public Singleton<SkillCardController> {};

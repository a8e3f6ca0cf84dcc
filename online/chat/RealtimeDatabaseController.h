// The chat's link to the realtime database.
#pragma once

#include "core/base/Singleton.h"

class RealtimeDatabaseController : public Singleton<RealtimeDatabaseController> {};

// A plain record of the samples (no behaviour, no user): the shapes of value an integrator
// may put into the SDK's JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

struct CustomObject {
    std::string address;
    int32_t age = 0;
    DateTime birthDay;
    bool isMale = false;
    int64_t updateTime = 0;
    std::vector<int32_t> progress;
};

// The saved-login pass: the login files of earlier UTC days are sent again and deleted once
// sent; today's file is deleted unsent (a login of today is still being tried).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "sdk/BackgroundRequest.h"
#include "sdk/LoginInfo.h"

class ReadLoginService {
public:
    using Sender = std::function<std::shared_ptr<BackgroundRequest>(const LoginInfo&)>;
    // A routine started on the SDK object; a send counts as done when its request is ok.
    static Routine ReadFile(std::string applicationFolder, Sender send);
};

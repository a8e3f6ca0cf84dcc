// Gift codes are checked by the backend, never by the app: redeeming sends the code typed with
// this device's id (and the ID token when a player is signed in) and gets back the public id
// of the mail the code unlocks. The app holds no code in clear.
#pragma once

#include <string>

#include "platform/cloud/CloudTask.h"

class CloudGiftCodes {
public:
    // Completes with the mail's public id ("gc_welcome"). Faults with the backend's status:
    // 404 no such code now, 429 too many wrong codes from this device (try later), 401 the
    // sign-in is no longer valid, 0 the backend cannot be reached.
    static CloudTask<std::string> RedeemAsync(const std::string& code);
};

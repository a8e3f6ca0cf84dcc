// The result of one background request, filled on the main thread when its reply is handled:
// ok and the HTTP status (502 no reply or time-out, 401 no token, 500 an exception).
#pragma once

#include <cstdint>
#include <memory>

struct BackgroundRequest {
    bool done = false;
    bool ok = false;
    int32_t status = 0;

    static std::shared_ptr<BackgroundRequest> Finished(bool ok, int32_t status) {
        auto r = std::make_shared<BackgroundRequest>();
        r->done = true;
        r->ok = ok;
        r->status = status;
        return r;
    }
};

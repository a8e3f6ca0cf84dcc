// The first start-up hook: release builds log errors only.
#pragma once

class ReleaseLogFilter {
public:
    static void Apply();
};

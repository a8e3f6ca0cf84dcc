// Sending the test-device report.
#include "sdk/TovraTester.h"

#include "sdk/DomainHelper.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraRequestResolver.h"

// Posts the given app record as JSON, with the package name taken from the login info and not from
// the caller. Standard exceptions thrown while the request is built or started are logged, and
// without an SDK object nothing is sent.
std::string TovraTester::CheckAppInfoUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainTovra, "/api/tester/check/appinfo");
}

void TovraTester::SendAppInfo(AppInfo appInfo) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    try {
        appInfo.packageName = sdk->GetLoginInfo().pkName;
        RequestInfo request(CheckAppInfoUrl(), "POST");
        sdk->GetRequestResolver().Resolve(request, appInfo.ToJson());
        sdk->StartRequest<std::string>(std::move(request), nullptr, nullptr, true);
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("Lỗi SendAppInfo: ") + e.what());
    }
}

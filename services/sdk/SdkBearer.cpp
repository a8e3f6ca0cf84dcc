#include "services/sdk/SdkBearer.h"

#include "services/ServicesHttp.h"
#include "services/ServicesStore.h"

std::optional<std::string> SdkBearer::User(ServicesStore& store, const ServicesRequest& req,
                                           httplib::Response& res) {
    auto token = req.BearerToken();
    if (token && !token->empty()) {
        auto rows = store.Query("SELECT user_id FROM sdk_tokens WHERE token = ?", {*token});
        if (rows && !rows->empty()) return (*rows)[0].Text("user_id");
    }
    ServicesReply::Error(res, 401, "Unauthorized");
    return std::nullopt;
}

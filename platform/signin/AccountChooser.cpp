#include "platform/signin/AccountChooser.h"

#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/cloud/CloudHttp.h"
#include "platform/signin/SignInSettings.h"

namespace {

// Above the popups (100) and their feedback layer, so the picker is never covered.
constexpr int kChooserCanvasOrder = 180;

// The picker on screen; cancels its task when it goes away without an answer.
class AccountChooserPanel : public Behaviour {
public:
    CloudTask<std::string> picked;

protected:
    void OnDestroyed() override { picked.SetCanceled(); }
};

Ref<GameObject>& OpenPanel() {
    static Ref<GameObject> panel;
    return panel;
}

// The account the test setting names: an e-mail of the list or its index; "" for none.
std::string TestAccount(const SignInSettings& settings) {
    const char* named = std::getenv(SignInSettings::kTestAccountEnvironment);
    if (!named || !*named) return "";
    std::string text = named;
    for (size_t i = 0; i < settings.accounts.size(); ++i)
        if (settings.accounts[i] == text || std::to_string(i) == text) return settings.accounts[i];
    Log::Warning("AccountChooser: the test account is not one of the accounts; asking instead");
    return "";
}

Button* AddButton(GameObject* parent, const std::string& name, const std::string& label,
                  Vector2 position) {
    GameObject* object = CreateUIObject(name, parent, {760, 130}, position);
    object->AddComponent<Image>()->SetSprite("button");
    auto* text = CreateUIObject("Text", object, {720, 110}, {0, 0})->AddComponent<Text>();
    text->SetText(label);
    text->fontSize = 42;
    text->richText = false;
    text->raycastTarget = false;
    return object->AddComponent<Button>();
}

CloudTask<std::string> ShowPicker(const std::string& provider,
                                  const std::vector<std::string>& accounts) {
    if (GameObject* open = OpenPanel().Get()) Destroy(open);
    Canvas* canvas = Canvas::Create("SignInAccountChooser", nullptr, kChooserCanvasOrder);
    GameObject* root = canvas->GetGameObject();
    auto* panel = root->AddComponent<AccountChooserPanel>();
    OpenPanel().Reset(root);
    GameObject* backdrop = CreateUIObject("Backdrop", root);
    backdrop->GetComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->SetSprite("backdrop");
    const float height = 300 + 160.0f * static_cast<float>(accounts.size() + 1);
    GameObject* box = CreateUIObject("Panel", root, {880, height}, {0, 0});
    box->AddComponent<Image>()->SetSprite("popup_panel");
    auto* title =
        CreateUIObject("Title", box, {820, 120}, {0, height / 2 - 90})->AddComponent<Text>();
    title->SetText("Choose an account (" + provider + ")");
    title->fontSize = 46;
    title->richText = false;
    title->raycastTarget = false;

    CloudTask<std::string> picked = panel->picked;
    float y = height / 2 - 240;
    for (size_t i = 0; i < accounts.size(); ++i, y -= 160) {
        Button* button = AddButton(box, "SignInAccount_" + std::to_string(i), accounts[i], {0, y});
        Ref<GameObject> self(root);
        button->onClick.Add([picked, account = accounts[i], self]() mutable {
            picked.SetResult(account);
            if (GameObject* live = self.Get()) Destroy(live);
        });
    }
    Button* cancel = AddButton(box, "SignInCancelButton", "Cancel", {0, y});
    Ref<GameObject> self(root);
    cancel->onClick.Add([picked, self]() mutable {
        picked.SetCanceled();
        if (GameObject* live = self.Get()) Destroy(live);
    });
    return picked;
}

}  // namespace

bool AccountChooser::IsOpen() {
    GameObject* panel = OpenPanel().Get();
    return panel && !panel->IsPendingDestroy();
}

CloudTask<ProviderToken> AccountChooser::Choose(const std::string& provider,
                                                const std::string& nonce) {
    CloudTask<ProviderToken> result;
    const SignInSettings settings = SignInSettings::Load();
    if (settings.accounts.empty()) {
        result.SetError({0, "no account is set up on this device"});
        return result;
    }
    std::string test = TestAccount(settings);
    CloudTask<std::string> picked = test.empty() ? ShowPicker(provider, settings.accounts)
                                                 : CloudTask<std::string>::FromResult(test);
    picked.WhenDone([result, provider, nonce, clientId = settings.webClientId](
                        const CloudTask<std::string>& chosen) mutable {
        if (!chosen.IsCompletedSuccessfully()) {
            result.SetCanceled();
            return;
        }
        std::string identity = chosen.Result();
        nlohmann::json body = {{"identity", identity}, {"nonce", nonce}, {"audience", clientId}};
        CloudHttp::Send("POST", "/cloud/v1/idp/" + CloudHttp::Escape(provider) + "/token",
                        body.dump(), {{"Content-Type", "application/json"}},
                        CloudHttp::kTimeoutSeconds,
                        [result, identity](const HttpResponse& response) mutable {
                            auto json = CloudHttp::JsonOf(response);
                            if (response.status != 200 || !json || !json->is_object() ||
                                !(*json)["token"].is_string()) {
                                result.SetError(CloudHttp::ErrorOf(response, "provider token"));
                                return;
                            }
                            result.SetResult({identity, (*json)["token"].get<std::string>()});
                        });
    });
    return result;
}

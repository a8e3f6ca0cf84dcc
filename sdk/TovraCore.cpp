// The persistent SDK object and its decoy.
#include "sdk/TovraCore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Keeps one SDK object alive across scene loads and supplies a decoy when none is registered.
// Instance() builds the decoy, and OnCreated settles which object holds `instance`. A real object
// displaces a decoy but yields to an earlier real one.
TovraCore* TovraCore::Instance() {
    if (TovraCore* live = instance.Get()) return live;
    LogUtil::LogError(
        "Tovra is NOT set up!!! Please drag TovraObject to the scene and fill in appId");
    GameObject* object = GameObject::Create("Tovra Decoy");
    TovraCore* decoy = object->AddComponent<TovraCore>();
    decoy->isDecoy = true;
    return decoy;
}

void TovraCore::Initialize() {
    if (serializerRegistered) return;
    serializerRegistered = true;
}

void TovraCore::ResetForTests() {
    instance.Reset();
    serializerRegistered = false;
}

LoginInfo TovraCore::GetLoginInfo(const std::string& appId) {
    return LoginInfo::ForApp(appId, 1);
}

void TovraCore::OnCreated() {
    TovraCore* current = instance.Get();
    // A later duplicate destroys its own object and returns before touching `instance` or running
    // the base set-up, so the first real object keeps its session state.
    if (current && current != this && !current->isDecoy) {
        Destroy(GetGameObject());
        return;
    }
    if (current && current->isDecoy) {
        // The real object takes over from the stand-in, as the class-wide instance too.
        if (TovraBehaviour::GetInstance() == current) TovraBehaviour::SetInstance(nullptr);
        Destroy(current->GetGameObject());
    }
    instance.Reset(this);
    SceneManager::MarkSurviveLoads(GetGameObject());
    SetRequestContentType(RequestContentType::MessagePack);
    TovraBehaviour::OnCreated();
}

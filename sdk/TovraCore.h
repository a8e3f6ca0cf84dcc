// The one concrete SDK object the game uses: a persistent singleton that survives scene loads,
// with a working stand-in (a decoy) when the game asks for it before one was set up.
#pragma once

#include "sdk/TovraBehaviour.h"
#include "sdk/TovraRequestResolver.h"

class TovraCore : public TovraBehaviour {
public:
    // The SDK object; never absent: without one, logs the set-up error and makes a decoy.
    static TovraCore* Instance();
    // The live instance or nothing, without making a decoy.
    static TovraCore* InstanceOrNull() { return instance.Get(); }
    // Registers the SDK's wire formats once per process (the MessagePack records are written
    // by their own code, so this only marks the registration).
    static void Initialize();
    static bool SerializerRegistered() { return serializerRegistered; }

    bool IsDecoy() const { return isDecoy; }
    TovraRequestResolver& GetRequestResolver() override { return requestResolver; }

    static void ResetForTests();

protected:
    LoginInfo GetLoginInfo(const std::string& appId) override;
    void OnCreated() override;

private:
    TovraRequestResolver requestResolver;
    bool isDecoy = false;
    static inline Ref<TovraCore> instance;
    static inline bool serializerRegistered = false;
};

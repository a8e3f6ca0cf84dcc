// Singleton bases of the controllers: one per scene, or one for the whole run.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Scene.h"

// One instance per loaded scene, found or made on first use. The most recently created
// instance wins; there is no duplicate check.
template <class T>
class Singleton : public CoreBehaviour {
public:
    static T* Instance() {
        if (T* live = instance_.Get()) return live;
        if (T* found = FindObjectOfType<T>()) {
            instance_.Reset(found);
            return found;
        }
        // Only outside the main scene: a bare controller without its designer-set fields.
        GameObject* object = GameObject::Create(TypeNameOf<T>());
        T* made = object->AddComponent<T>();
        instance_.Reset(made);
        return made;
    }
    // The cached instance, possibly absent; no lookup.
    static T* CachedInstance() { return instance_.Get(); }
    static void ResetInstance() { instance_.Reset(); }

protected:
    void OnCreated() override { instance_.Reset(static_cast<T*>(this)); }

private:
    static inline Ref<T> instance_;
};

// One instance for the whole run, kept across scene loads: the first one created wins and a
// later duplicate destroys its whole object in its creation hook.
template <class T>
class SingletonPersistent : public CoreBehaviour {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void OnCreated() override {
        if (instance_) {
            Destroy(GetGameObject());
            return;
        }
        instance_.Reset(static_cast<T*>(this));
        SceneManager::MarkSurviveLoads(GetGameObject());
    }
    // True for the instance that won; a subclass's own creation work runs only then.
    bool IsTheInstance() const { return instance_.Get() == this; }

private:
    static inline Ref<T> instance_;
};

#pragma once

#include "engine/app/Engine.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"

/// Base of a manager that survives scene loads. The first T to wake registers itself, is kept
/// through every later load and is initialised once; a later copy destroys its whole object
/// silently. A subclass that overrides Awake calls SingletonPersistent<T>::Awake first.
template <class T> class SingletonPersistent : public engine::Component {
public:
    /// The registered instance, or none until the first T has woken. Never searches or creates.
    static T* Instance() { return mInstance.get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!mInstance) {
            mInstance = self;
            engine().dontDestroyOnLoad(rootOf(gameObject()));
            Initialize();
        } else if (mInstance.get() != self) {
            engine().destroy(&gameObject());
        }
    }

protected:
    virtual void Initialize() {}

private:
    static engine::GameObject* rootOf(engine::GameObject& o) {
        engine::Transform* t = &o.transform();
        while (t->parent())
            t = t->parent();
        return &t->gameObject();
    }

    inline static engine::Ref<T> mInstance;
};

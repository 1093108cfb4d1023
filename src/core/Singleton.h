#pragma once

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"

/// Base of a manager that exists once in a scene. T is the deriving component. The first T to
/// wake registers itself and is initialised; a later copy destroys its whole object. A subclass
/// that overrides Awake calls Singleton<T>::Awake first.
template <class T> class Singleton : public engine::Component {
public:
    /// The registered instance; when there is none (or it was destroyed), the first active T
    /// in the loaded scenes becomes it. None when no active T exists.
    static T* Instance() {
        if (T* t = mInstance.get()) return t;
        engine::Engine* e = engine::Engine::current();
        mInstance = e ? e->findObjectOfType<T>() : nullptr;
        return mInstance.get();
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!mInstance) {
            mInstance = self;
            runInitialize();
        } else if (mInstance.get() != self) {
            engine().destroy(&gameObject());
            engine::Log::info("Singleton already exist");
        } else {
            // Found by an Instance look-up before it woke: it still sets itself up, once.
            runInitialize();
        }
    }

protected:
    /// Sets the manager up; called once, when it registers.
    virtual void Initialize() {}

private:
    void runInitialize() {
        if (m_initialized) return;
        m_initialized = true;
        Initialize();
    }

    inline static engine::Ref<T> mInstance;
    bool m_initialized = false;
};

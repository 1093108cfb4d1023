#pragma once

#include <memory>

namespace engine {

/// Shared between an object and every handle to it; outlives the object so a handle can tell
/// that its target is gone.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a handle can point at (objects and components).
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { m_life->alive = false; }

    bool alive() const { return m_life->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return m_life; }

protected:
    void markDestroyed() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life = std::make_shared<LifeToken>();
};

/// A non-owning handle that reads as none once its target has been destroyed, so nothing ever
/// follows a dangling pointer.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target), m_life(target ? target->lifeToken() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_ptr(other.get()), m_life(m_ptr ? m_ptr->lifeToken() : nullptr) {}

    T* get() const { return (m_ptr && m_life->alive) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        m_ptr = nullptr;
        m_life.reset();
    }

    /// Starts loading the target and its life token, for loops that will read them shortly.
    void prefetch() const {
        __builtin_prefetch(m_life.get());
        __builtin_prefetch(m_ptr);
    }

    /// Same target, whether or not it is still alive.
    bool refersTo(const Object* o) const { return m_ptr && static_cast<const Object*>(m_ptr) == o; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<LifeToken> m_life;
};

} // namespace engine

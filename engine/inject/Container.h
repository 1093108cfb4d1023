#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

/// A small dependency-injection container: installers bind types to instances (objects of the
/// scene or made elsewhere) or to single instances made on first use; components ask for what
/// they need. A container may have a parent that answers what it does not bind itself.
class Container {
public:
    explicit Container(Container* parent = nullptr) : m_parent(parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// An instance owned elsewhere (a scene object); it must outlive the container's use of it.
    template <class T> void bindInstance(T& instance) {
        put<T>({std::shared_ptr<void>(std::shared_ptr<void>{}, static_cast<void*>(&instance)), {}, false});
    }
    /// A shared instance the container keeps alive.
    template <class T> void bindInstance(std::shared_ptr<T> instance) {
        put<T>({std::static_pointer_cast<void>(std::move(instance)), {}, false});
    }
    /// One instance of Impl made when first asked for; Impl is built from the container when it
    /// takes one (Impl(Container&)), else default built.
    template <class T, class Impl = T> void bindSingle() {
        put<T>({nullptr,
                [](Container& c) -> std::shared_ptr<void> {
                    std::shared_ptr<T> made;
                    if constexpr (std::is_constructible_v<Impl, Container&>)
                        made = std::make_shared<Impl>(c);
                    else
                        made = std::make_shared<Impl>();
                    return std::static_pointer_cast<void>(made);
                },
                false});
    }
    /// One instance made by the factory when first asked for.
    template <class T> void bindFactory(std::function<std::shared_ptr<T>(Container&)> factory) {
        put<T>({nullptr,
                [f = std::move(factory)](Container& c) -> std::shared_ptr<void> {
                    return std::static_pointer_cast<void>(f(c));
                },
                false});
    }

    template <class T> bool has() const {
        return m_bindings.count(typeid(T)) > 0 || (m_parent && m_parent->has<T>());
    }
    /// The bound instance; none when nothing binds T (or its making needs itself).
    template <class T> T* tryResolve() { return static_cast<T*>(find(typeid(T), false)); }
    /// As tryResolve, with an error line naming the type when nothing binds it.
    template <class T> T* resolve() { return static_cast<T*>(find(typeid(T), true)); }

    Container* parent() const { return m_parent; }

private:
    struct Binding {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>(Container&)> make;
        bool making;
    };
    template <class T> void put(Binding b) { m_bindings[typeid(T)] = std::move(b); }
    void* find(std::type_index type, bool required);

    Container* m_parent;
    std::map<std::type_index, Binding> m_bindings;
};

} // namespace engine

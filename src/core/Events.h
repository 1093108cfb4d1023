#pragma once

#include "core/GameEvent.h"
#include "engine/objects/Object.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

/// The process-wide typed event bus. A handler is one method of one object (or a free function)
/// registered for one message class; Raise calls the handlers of the message's exact run-time
/// class, at once, on the caller's thread, in registration order. Main thread only.
///
/// A handler whose object is an engine object is tied to that object's life: once the object is
/// destroyed its handler is skipped and dropped, so no call ever goes through a dangling pointer.
/// Handlers on plain objects must be removed by their owners before the object goes away.
class Events {
public:
    template <class T> using EventDelegate = void (*)(const T&);

    /// The bus, made on first use and kept for the whole process.
    static Events& instance();

    /// Registers obj->method for messages of class T; a second registration of the same object
    /// and method changes nothing.
    template <class T, class C> void AddListener(C* obj, void (C::*method)(const T&)) {
        static_assert(std::is_base_of_v<GameEvent, T>, "bus messages derive from GameEvent");
        if (obj && method) add(typeid(T), std::make_shared<MemberHandler<T, C>>(obj, method));
    }
    template <class T, class C> void RemoveListener(C* obj, void (C::*method)(const T&)) {
        if (obj && method) remove(typeid(T), MemberHandler<T, C>(obj, method));
    }
    template <class T> void AddListener(EventDelegate<T> fn) {
        static_assert(std::is_base_of_v<GameEvent, T>, "bus messages derive from GameEvent");
        if (fn) add(typeid(T), std::make_shared<FreeHandler<T>>(fn));
    }
    template <class T> void RemoveListener(EventDelegate<T> fn) {
        if (fn) remove(typeid(T), FreeHandler<T>(fn));
    }

    /// Delivers e to the handlers of its exact class. The list walked is the one registered when
    /// the raise begins; a throwing handler ends the raise and its exception reaches the caller.
    void Raise(const GameEvent& e);

    /// Forgets every registration of every class.
    void ClearAllListeners();

    /// Registered handlers of one class, dead ones included until they are dropped (for tests).
    std::size_t listenerCount(const std::type_info& type) const;

private:
    struct Handler {
        virtual ~Handler() = default;
        /// False once the handler's object is gone; such a handler is never called.
        virtual bool live() const = 0;
        virtual bool same(const Handler& other) const = 0;
        virtual void call(const GameEvent& e) const = 0;
    };

    template <class T, class C> struct MemberHandler final : Handler {
        static constexpr bool kTracked = std::is_base_of_v<engine::Object, C>;
        MemberHandler(C* o, void (C::*m)(const T&)) : obj(o), method(m) {
            if constexpr (kTracked) life = o->lifeToken();
        }
        bool live() const override { return !kTracked || (life && life->alive); }
        bool same(const Handler& other) const override {
            auto* h = dynamic_cast<const MemberHandler*>(&other);
            // A dead registration never matches, so an object made later at the same address
            // is a new listener.
            return h && h->obj == obj && h->method == method && live() && h->live();
        }
        void call(const GameEvent& e) const override { (obj->*method)(static_cast<const T&>(e)); }

        C* obj;
        void (C::*method)(const T&);
        std::shared_ptr<engine::LifeToken> life;
    };

    template <class T> struct FreeHandler final : Handler {
        explicit FreeHandler(EventDelegate<T> f) : fn(f) {}
        bool live() const override { return true; }
        bool same(const Handler& other) const override {
            auto* h = dynamic_cast<const FreeHandler*>(&other);
            return h && h->fn == fn;
        }
        void call(const GameEvent& e) const override { fn(static_cast<const T&>(e)); }
        EventDelegate<T> fn;
    };

    using List = std::vector<std::shared_ptr<const Handler>>;

    Events() = default;
    void add(std::type_index type, std::shared_ptr<const Handler> handler);
    void remove(std::type_index type, const Handler& handler);

    // Each class's list is replaced, never changed in place, so a raise under way keeps walking
    // the list it started with.
    std::unordered_map<std::type_index, std::shared_ptr<const List>> delegates;
};

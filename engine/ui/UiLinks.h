#pragma once

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiLoadContext.h"

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Small helpers for component readers: they point a component's fields at other objects of the
// layout and hook its operations to the layout's controls. Listeners added here are persistent,
// as if set in the layout itself, so code that clears a control's run-time listeners keeps them.
// Every hook holds the component by handle, so a control outliving it calls nothing.
namespace engine::links {

/// The white-space separated words of an attribute's text (a list of names).
inline std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

/// Points a reference field at the object the attribute names, or at its component of that kind.
template <class Owner, class Base, class T>
void linkRef(UiLoadContext& c, Owner* owner, const char* attribute, Ref<T> Base::*field) {
    if (!c.has(attribute)) return;
    Ref<Owner> ref(owner);
    c.link(attribute, [ref, field](GameObject& o) {
        Owner* self = ref.get();
        if (!self) return;
        if constexpr (std::is_same_v<T, GameObject>)
            self->*field = &o;
        else
            self->*field = o.getComponent<T>();
    });
}

template <class Owner, class Base>
void linkObject(UiLoadContext& c, Owner* owner, const char* attribute, Ref<GameObject> Base::*field) {
    linkRef(c, owner, attribute, field);
}

/// A button elsewhere in the layout that runs an operation of the component.
template <class Owner>
void linkButton(UiLoadContext& c, Owner* owner, const char* attribute, void (Owner::*op)()) {
    if (!c.has(attribute)) return;
    Ref<Owner> ref(owner);
    c.link(attribute, [ref, op](GameObject& o) {
        if (auto* b = o.getComponent<Button>())
            b->onClick.addPersistentListener([ref, op] {
                if (Owner* self = ref.get()) (self->*op)();
            });
    });
}

/// A toggle elsewhere in the layout whose changes run a handler of the component.
template <class Owner>
void linkToggle(UiLoadContext& c, Owner* owner, const char* attribute, void (Owner::*op)(bool)) {
    if (!c.has(attribute)) return;
    Ref<Owner> ref(owner);
    c.link(attribute, [ref, op](GameObject& o) {
        if (auto* t = o.getComponent<Toggle>())
            t->onValueChanged.addPersistentListener([ref, op](bool on) {
                if (Owner* self = ref.get()) (self->*op)(on);
            });
    });
}

/// The same for a handler reached through a function of the component. Handlers a component
/// inherits from a second base go this way: a member pointer to them would be called on the
/// base's part of the object, which the sanitizer's type check reads as the wrong object.
template <class Owner>
void linkToggle(UiLoadContext& c, Owner* owner, const char* attribute, void (*op)(Owner&, bool)) {
    if (!c.has(attribute)) return;
    Ref<Owner> ref(owner);
    c.link(attribute, [ref, op](GameObject& o) {
        if (auto* t = o.getComponent<Toggle>())
            t->onValueChanged.addPersistentListener([ref, op](bool on) {
                if (Owner* self = ref.get()) op(*self, on);
            });
    });
}

/// A control elsewhere in the layout: its reference is set and its event runs the handler
/// named after it (when one is given).
template <class Owner, class Control, class... Args>
void linkControl(UiLoadContext& c, Owner* owner, const char* attribute, Ref<Control> Owner::*field,
                 UiEvent<Args...> Control::*event, void (Owner::*handler)(Args...)) {
    if (!c.has(attribute)) return;
    Ref<Owner> ref(owner);
    c.link(attribute, [ref, field, event, handler](GameObject& o) {
        Owner* self = ref.get();
        Control* control = o.getComponent<Control>();
        if (!self || !control) return;
        self->*field = control;
        if (handler)
            (control->*event).addPersistentListener([ref, handler](Args... args) {
                if (Owner* s = ref.get()) (s->*handler)(args...);
            });
    });
}

} // namespace engine::links

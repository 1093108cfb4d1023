/*
 * Each left click runs changeEnable, which steps through the list and remembers the object it
 * switched. While the component is enabled, a debug label hook shows that object's name.
 */
#include "core/TestObjectSwitcherOnebyOne.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/window/Screen.h"

void TestObjectSwitcherOnebyOne::Update() {
    const engine::Input* input = engine().system<engine::Input>();
    if (input && input->getMouseButtonDown(engine::MouseButton::Left)) changeEnable();
}

void TestObjectSwitcherOnebyOne::changeEnable() {
    // With three objects the fourth tap only resets the index, and the next one switches the first
    // object again.
    if (index >= int(ObjectList.size())) {
        index = 0; // this tap only wraps around
        return;
    }
    if (engine::GameObject* o = ObjectList[std::size_t(index)].get()) {
        const bool on = !o->activeSelf();
        o->setActive(on);
        // Starting with all inactive, the second tap turns object 1 on and object 0 off.
        if (index > 0)
            if (engine::GameObject* before = ObjectList[std::size_t(index) - 1].get()) before->setActive(!on);
        goSwitch = o;
    }
    ++index;
}

void TestObjectSwitcherOnebyOne::OnEnable() {
    m_hook.attach(engine(), [this](std::vector<engine::DebugLabel>& labels) {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        const int line = (h / 7) * 32 / 100;
        engine::DebugTextStyle style{line, {0, 0, 0, 1}, engine::TextAnchor::LowerLeft};
        const engine::GameObject* o = goSwitch.get();
        labels.push_back({{0, float(h / 7), float(w), float(line)}, o ? o->name() : std::string(), style});
    });
}

void TestObjectSwitcherOnebyOne::OnDisable() {
    // The hook's lambda captures this, so it is released on disable.
    m_hook.reset();
}

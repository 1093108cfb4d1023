#include "base/ObjectPool.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

namespace {
// Plain pointers, set by the pool's own static initialiser: constant initialisation keeps them
// safe from the order in which the files start.
ObjectPool::GetStep g_get = nullptr;
ObjectPool::ReturnStep g_return = nullptr;
} // namespace

engine::GameObject* ObjectPool::Get(std::string_view name) {
    return g_get ? g_get(name) : nullptr;
}

void ObjectPool::Return(engine::GameObject* obj, bool destroy) {
    if (g_return)
        g_return(obj, destroy);
    else if (obj && destroy)
        obj->engine().destroy(obj);
}

void ObjectPool::Install(GetStep get, ReturnStep ret) {
    g_get = get;
    g_return = ret;
}

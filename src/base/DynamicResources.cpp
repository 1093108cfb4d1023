#include "base/DynamicResources.h"

namespace {
DynamicResources* g_installed = nullptr;
DynamicResources& bareCounter() {
    static DynamicResources counter;
    return counter;
}
} // namespace

int DynamicResources::RegisterDynamicResource(UniqueObject& /*object*/) {
    return kFirstId + m_next++;
}

DynamicResources& DynamicResources::Current() {
    return g_installed ? *g_installed : bareCounter();
}

void DynamicResources::Install(DynamicResources* manager) {
    g_installed = manager;
    // A new manager means a new game or a new run: its ids start again at the first one.
    bareCounter() = DynamicResources{};
}

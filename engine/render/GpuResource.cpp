#include "engine/render/GpuResource.h"

namespace engine {

namespace {
std::uint64_t g_nextId = 1;
GpuResourceListener* g_listener = nullptr;
} // namespace

GpuResource::GpuResource() : m_id(g_nextId++) {}

// A copy is a different resource on the device: it gets its own id.
GpuResource::GpuResource(const GpuResource&) : m_id(g_nextId++) {}

GpuResource& GpuResource::operator=(const GpuResource&) {
    touch();
    return *this;
}

GpuResource::~GpuResource() {
    if (g_listener)
        g_listener->gpuResourceReleased(m_id);
}

void GpuResource::setListener(GpuResourceListener* listener) { g_listener = listener; }

} // namespace engine

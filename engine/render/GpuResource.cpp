#include "engine/render/GpuResource.h"

#include <atomic>

namespace engine {

namespace {
// Meshes may be built on worker threads (terrain chunks), so ids are handed out atomically.
std::atomic<std::uint64_t> g_nextId{1};
std::atomic<GpuResourceListener*> g_listener{nullptr};
} // namespace

GpuResource::GpuResource() : m_id(g_nextId++) {}

// A copy is a different resource on the device: it gets its own id.
GpuResource::GpuResource(const GpuResource&) : m_id(g_nextId++) {}

GpuResource& GpuResource::operator=(const GpuResource&) {
    touch();
    return *this;
}

GpuResource::~GpuResource() {
    if (GpuResourceListener* l = g_listener.load()) l->gpuResourceReleased(m_id);
}

void GpuResource::setListener(GpuResourceListener* listener) {
    g_listener = listener;
}

} // namespace engine

#pragma once

#include <cstdint>

namespace engine {

/// Told when a resource with a copy on the graphics device goes away, so the copy can be freed.
/// May be called from any thread that drops the last reference to a resource.
class GpuResourceListener {
public:
    virtual ~GpuResourceListener() = default;
    virtual void gpuResourceReleased(std::uint64_t id) = 0;
};

/// Base of meshes, textures and render targets: a process-unique id that a backend keys its
/// device copy by, and a version that moves on every change so the copy is refreshed.
class GpuResource {
public:
    GpuResource();
    GpuResource(const GpuResource& other);
    GpuResource& operator=(const GpuResource& other);
    virtual ~GpuResource();

    std::uint64_t resourceId() const { return m_id; }
    std::uint64_t version() const { return m_version; }

    /// At most one listener (the live backend); none means nothing holds device copies.
    static void setListener(GpuResourceListener* listener);

protected:
    void touch() { ++m_version; }

private:
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
};

} // namespace engine

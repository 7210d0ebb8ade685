#pragma once
// What a backend keeps for a CPU-side resource (buffers, textures, programs). The resource owns it,
// so GPU objects go away with the mesh or texture; the backend only creates it once per resource.
#include <cstdint>

namespace engine {

class GpuResource {
  public:
    virtual ~GpuResource() = default;
    // Version of the CPU data last uploaded; the backend re-uploads when the resource moves on.
    std::uint64_t uploadedVersion = 0;
};

} // namespace engine

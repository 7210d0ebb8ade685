/*
 * Registers MeshFilter as a component; its header holds the rest.
 */
#include "engine/render/components/MeshFilter.h"

namespace engine {

REGISTER_COMPONENT(MeshFilter);

} // namespace engine

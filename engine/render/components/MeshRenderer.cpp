/*
 * Registers MeshRenderer as a component; its header holds the rest.
 */
#include "engine/render/components/MeshRenderer.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

} // namespace engine

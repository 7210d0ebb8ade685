/*
 * Registers the component, whose single field is described in the header.
 */
#include "game/track/Core_TileSetOptionsSc.h"

REGISTER_COMPONENT(Core_TileSetOptionsSc);

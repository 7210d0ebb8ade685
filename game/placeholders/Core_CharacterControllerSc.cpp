/*
 * Registers the component; its own methods are inline.
 */
#include "game/placeholders/Core_CharacterControllerSc.h"

REGISTER_COMPONENT(Core_CharacterControllerSc);

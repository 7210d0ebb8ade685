/*
 * Registers Menu_BackPlateConfigSc as a component; the class adds nothing to Behaviour.
 */
#include "game/placeholders/Menu_BackPlateConfigSc.h"

REGISTER_COMPONENT(Menu_BackPlateConfigSc);

/*
 * Registers the component; showing and hiding are empty inlines.
 */
#include "game/placeholders/Core_GuiControlSc.h"

REGISTER_COMPONENT(Core_GuiControlSc);

/*
 * Registers the component; both splash routines finish without waiting.
 */
#include "game/placeholders/BlendControlSc.h"

REGISTER_COMPONENT(BlendControlSc);

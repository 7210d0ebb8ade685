/*
 * Registers the component; its behaviour is inline.
 */
#include "game/placeholders/Core_TutorialControlSc.h"

REGISTER_COMPONENT(Core_TutorialControlSc);

/*
 * Registers Menu_IntroControlSc as a component; its intro routine finishes without waiting.
 */
#include "game/placeholders/Menu_IntroControlSc.h"

REGISTER_COMPONENT(Menu_IntroControlSc);

/*
 * Registers MenuSplashScreen as an engine component; its empty behaviour stands in the header.
 */
#include "game/placeholders/MenuSplashScreen.h"

REGISTER_COMPONENT(MenuSplashScreen);

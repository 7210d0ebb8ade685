/*
 * Only registers the component; its one override is inline in the header.
 */
#include "game/menu/Menu_BtnPopSc.h"

REGISTER_COMPONENT(Menu_BtnPopSc);

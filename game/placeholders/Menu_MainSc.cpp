#include "game/placeholders/Menu_MainSc.h"

REGISTER_COMPONENT(Menu_MainSc);

#include "game/placeholders/Core_CharacterSubSc.h"

REGISTER_COMPONENT(Core_CharacterSubSc);

/*
 * Registers the roster component with the engine, under its class name.
 */
#include "game/characters/CharacterManifestSc.h"

REGISTER_COMPONENT(CharacterManifestSc);

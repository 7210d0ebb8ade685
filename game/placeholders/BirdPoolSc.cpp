#include "game/placeholders/BirdPoolSc.h"

// Named in data scenes (the tests' run scene) like the real pool will be.
REGISTER_COMPONENT(BirdPoolSc);

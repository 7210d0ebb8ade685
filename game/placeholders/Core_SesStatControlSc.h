#pragma once
// Placeholder for the run statistics: only the run distance (metres) the zone choice reads. The
// statistics controller replaces it.
#include "engine/scene/Behaviour.h"

class Core_SesStatControlSc : public engine::Behaviour {
  public:
    float Distance = 0;
};

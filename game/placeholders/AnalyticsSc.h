#pragma once
// Placeholder: the analytics experiment reporter on "Analytics". The analytics work replaces it.
// Replaced by: AnalyticsSc
#include "engine/scene/Behaviour.h"

class AnalyticsSc : public engine::Behaviour {
  public:
    void ReportExperiment() {}
};

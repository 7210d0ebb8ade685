#pragma once
// A tile set's length setting on a scene object. Kept for the tile sets' data; nothing reads it.
#include "engine/scene/Behaviour.h"

class Core_TileSetOptionsSc : public engine::Behaviour {
  public:
    float Length = 0;
    static void Describe(engine::TypeBuilder& t) { t.Field("Length", &Core_TileSetOptionsSc::Length); }
};

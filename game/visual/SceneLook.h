#pragma once
// The scene's sky and fog: the sky changes swap the sky material by name and set the fog colour;
// the scene's own light and fog range come from "Visual/Scene".
#include <string>

#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

class VisualLibrary;

namespace SceneLook {

// Sky material `skyName` (kept as it is, with a warning, when the library has no such material)
// and fog of `fogColour`, switched on.
void ChangeSky(engine::RenderSettings& settings, VisualLibrary& library, const std::string& skyName,
               const engine::Color& fogColour);
void ChangeSky(const std::string& skyName, const engine::Color& fogColour);

// Light, ambient, fog mode and range and the starting sky from the "Visual/Scene" text; false (and
// the settings untouched) when it is not usable.
bool ApplyDefaults(engine::RenderSettings& settings, VisualLibrary& library, const std::string& json);
bool ApplyDefaults();

} // namespace SceneLook

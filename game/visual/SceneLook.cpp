/*
 * Writes sky, fog and light into the render settings. The short overloads supply the scene's
 * settings and the shared library, the long ones do the work on whatever they are given.
 * ApplyDefaults checks the whole text before its first write and ends in ChangeSky, the same path
 * that later sky changes take.
 */
#include "game/visual/SceneLook.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/data/TuningFile.h"
#include "engine/resources/Resources.h"
#include "game/visual/VisualLibrary.h"

using engine::Color;
using engine::Log;

namespace SceneLook {

void ChangeSky(engine::RenderSettings& settings, VisualLibrary& library, const std::string& skyName,
               const Color& fogColour) {
    if (auto sky = library.FindMaterial(skyName))
        settings.skybox = std::move(sky);
    else
        Log::Warning("Visual: no sky material '" + skyName + "'; the sky stays as it is");
    // Fog is switched on and coloured even when the sky was not found, so the two can come from
    // different skies.
    settings.fog = true;
    settings.fogColor = fogColour;
}

void ChangeSky(const std::string& skyName, const Color& fogColour) {
    ChangeSky(engine::RenderSettings::scene(), VisualLibrary::Shared(), skyName, fogColour);
}

bool ApplyDefaults(engine::RenderSettings& settings, VisualLibrary& library, const std::string& text) {
    const auto tuning = engine::TuningFile::FromText(text, "Visual/Scene");
    float start = 0, end = 0;
    Color ambient, sunColour, fog;
    engine::Vector3 sunDir;
    std::string sky;
    // Every entry is read (each malformed one is logged), not only those before the first gap.
    const bool found[] = {tuning.Read("FogStart", start),
                          tuning.Read("FogEnd", end),
                          tuning.Read("Ambient", ambient),
                          tuning.Read("SunColour", sunColour),
                          tuning.Read("SunDirection", sunDir),
                          tuning.Read("FogColour", fog),
                          tuning.Read("Sky", sky)};
    const bool complete = std::all_of(std::begin(found), std::end(found), [](bool f) { return f; });
    // An empty or reversed fog range is refused as well: a start of 5 with an end of 5 fails.
    // Nothing has been written to the settings up to here.
    if (!complete || sky.empty() || end <= start) {
        Log::Error(
            "Visual/Scene: needs FogStart < FogEnd, Ambient, SunColour, SunDirection, FogColour and Sky "
            "(each as {\"value\": ...}); the scene look keeps its defaults");
        return false;
    }
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStartDistance = start;
    settings.fogEndDistance = end;
    // Any alpha in the text is dropped; ambient, sun and fog colours are stored with alpha 1.
    settings.ambientLight = {ambient.r, ambient.g, ambient.b, 1};
    settings.sunColor = {sunColour.r, sunColour.g, sunColour.b, 1};
    settings.sunDirection = sunDir.normalized();
    // An unknown sky name only logs a warning here, so the result is still true and the light and
    // fog stay applied.
    ChangeSky(settings, library, sky, {fog.r, fog.g, fog.b, 1});
    return true;
}

bool ApplyDefaults() {
    auto text = engine::Resources::LoadText("Visual/Scene");
    if (!text) {
        Log::Error("Visual/Scene: missing; the scene look keeps its defaults");
        return false;
    }
    return ApplyDefaults(engine::RenderSettings::scene(), VisualLibrary::Shared(), *text);
}

} // namespace SceneLook

#include "game/visual/SceneLook.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/visual/VisualLibrary.h"

using engine::Color;
using engine::Log;
using nlohmann::json;

namespace SceneLook {

void ChangeSky(engine::RenderSettings& settings, VisualLibrary& library, const std::string& skyName,
               const Color& fogColour) {
    if (auto sky = library.FindMaterial(skyName))
        settings.skybox = std::move(sky);
    else
        Log::Warning("Visual: no sky material '" + skyName + "'; the sky stays as it is");
    settings.fog = true;
    settings.fogColor = fogColour;
}

void ChangeSky(const std::string& skyName, const Color& fogColour) {
    ChangeSky(engine::RenderSettings::scene(), VisualLibrary::Shared(), skyName, fogColour);
}

bool ApplyDefaults(engine::RenderSettings& settings, VisualLibrary& library, const std::string& text) {
    const json doc = json::parse(text, nullptr, false);
    const auto number = [&](const char* key) -> std::optional<float> {
        if (!doc.is_object()) return std::nullopt;
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_object()) return std::nullopt;
        auto v = it->find("value");
        if (v == it->end() || !v->is_number()) return std::nullopt;
        return v->get<float>();
    };
    const auto vector = [&](const char* key) -> std::optional<std::array<float, 4>> {
        if (!doc.is_object()) return std::nullopt;
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_object()) return std::nullopt;
        auto v = it->find("value");
        if (v == it->end() || !v->is_array() || v->size() < 3 || v->size() > 4) return std::nullopt;
        std::array<float, 4> out{0, 0, 0, 1};
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_number()) return std::nullopt;
            out[i] = (*v)[i].get<float>();
        }
        return out;
    };
    const auto start = number("FogStart"), end = number("FogEnd");
    const auto ambient = vector("Ambient"), sunColour = vector("SunColour"), sunDir = vector("SunDirection"),
               fog = vector("FogColour");
    std::string sky;
    if (doc.is_object() && doc.contains("Sky") && doc["Sky"].is_object() && doc["Sky"].contains("value") &&
        doc["Sky"]["value"].is_string())
        sky = doc["Sky"]["value"].get<std::string>();
    if (!start || !end || !ambient || !sunColour || !sunDir || !fog || sky.empty() || *end <= *start) {
        Log::Error(
            "Visual/Scene: needs FogStart < FogEnd, Ambient, SunColour, SunDirection, FogColour and Sky "
            "(each as {\"value\": ...}); the scene look keeps its defaults");
        return false;
    }
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStartDistance = *start;
    settings.fogEndDistance = *end;
    settings.ambientLight = {(*ambient)[0], (*ambient)[1], (*ambient)[2], 1};
    settings.sunColor = {(*sunColour)[0], (*sunColour)[1], (*sunColour)[2], 1};
    settings.sunDirection = engine::Vector3{(*sunDir)[0], (*sunDir)[1], (*sunDir)[2]}.normalized();
    ChangeSky(settings, library, sky, {(*fog)[0], (*fog)[1], (*fog)[2], 1});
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

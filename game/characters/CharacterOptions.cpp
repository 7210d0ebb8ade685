// The program's character flags: --character NAME plays with a roster entry (the headless bot too),
// --preview-* choose what the model preview scene shows; the summary reports the character.
#include <iostream>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Parse.h"
#include "game/characters/CharacterManifestSc.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/characters/Core_ModelPreviewSc.h"
#include "game/utils/SavedKeys.h"

namespace {

// The roster index of `name`, read from the roster template as the reader will read it; -1 if none.
int RosterIndex(engine::Scene& scene, const std::string& name, std::vector<Character>& roster) {
    roster = ReadRoster(scene.LoadTemplate(Core_CharacteReaderSc::ManifestPath));
    return RosterIndexOf(roster, name);
}

[[maybe_unused]] const bool registered = [] {
    engine::AppHooks::AddFlag(
        {"character", true, "play with this roster entry (its Name), as the last chosen one"});
    engine::AppHooks::AddFlag({"preview-model", true, "model of Characters/ that Scenes/ModelPreview shows"});
    engine::AppHooks::AddFlag({"preview-view", true, "full (whole figure) or avatar (head and shoulders)"});
    engine::AppHooks::AddFlag({"preview-clip", true, "clip that poses the previewed model"});
    engine::AppHooks::AddFlag({"preview-time", true, "seconds into that clip"});
    engine::AppHooks::AddFlag({"preview-background", true, "clear colour r,g,b (0..1) behind the model"});

    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
        if (o.Has("character")) {
            std::vector<Character> roster;
            const int index = RosterIndex(e.scene(), o.extra.at("character"), roster);
            if (index < 0) {
                std::cerr << "veldaro: unknown --character " << o.extra.at("character") << " (known:";
                for (const Character& c : roster)
                    std::cerr << " " << c.Name;
                std::cerr << ")\n";
                std::exit(2); // before the first frame: the save is as it was
            }
            // The scene control loads the last chosen character when the game starts.
            SavedKeys::Write(SavedKeys::LastCharacter, index);
        }
        if (auto* preview = e.scene().FindObjectOfType<Core_ModelPreviewSc>()) {
            if (o.Has("preview-model")) preview->Model = o.extra.at("preview-model");
            if (o.Has("preview-view")) preview->View = o.extra.at("preview-view");
            if (o.Has("preview-clip")) preview->Clip = o.extra.at("preview-clip");
            if (o.Has("preview-time"))
                if (auto t = engine::ParseFloat(o.extra.at("preview-time"))) preview->ClipTime = *t;
            if (o.Has("preview-background")) {
                float c[3] = {0, 0, 0};
                std::string_view rest = o.extra.at("preview-background");
                for (float& v : c) {
                    const std::size_t comma = rest.find(',');
                    if (auto f = engine::ParseFloat(rest.substr(0, comma))) v = *f;
                    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
                }
                preview->Background = {c[0], c[1], c[2], 1};
            }
        }
    });

    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& summary) {
        auto* reader = e.scene().FindObjectOfType<Core_CharacteReaderSc>(true);
        if (!reader) return;
        const int i = reader->ActiveChar;
        if (i >= 0 && i < static_cast<int>(reader->CharacterData.size()))
            summary["character"] = reader->CharacterData[i].Name;
        summary["characterLoads"] = reader->CharacterLoads;
        summary["characterSwitches"] = reader->CharacterSwitches;
    });
    return true;
}();

} // namespace

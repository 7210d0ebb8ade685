/*
 * Walks the content folder, sorts each file into a kind by its path or its JSON keys, and runs the
 * checks for that kind, gathering the problems in one Checker. Much of the checking is done by the
 * game's own loaders: Checker::Logged runs a loader and turns the warnings and errors it logs into
 * problems of the file at hand. Single files are checked during the walk, while languages,
 * templates and scenes are collected and checked afterwards, with English ahead of the other
 * languages. The log and the game state are shared by the whole process, so the checks clear them
 * around their work and must run one after another.
 */
#include "app/veldaro/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/challenge/ChallengeCurve.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/localization/LocalizationFile.h"
#include "game/sound/Core_SoundSc.h"
#include "game/track/TileManifest.h"
#include "game/utils/SceneNames.h"

namespace veldaro {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const bool registered = engine::AppHooks::AddFlag(
    {"check-content", false, "load every content file, print each problem, and exit"});

// Collects problems in the order they are found. The check functions share one instance by
// reference, and CheckContent returns its list.
class Checker {
  public:
    void Add(const std::string& file, std::string message) {
        // Trailing line breaks would split the one-line report. The cast matters because
        // std::isspace is undefined for negative char values, which UTF-8 bytes can be.
        while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())))
            message.pop_back();
        problems_.push_back({file, std::move(message)});
    }

    // Runs `step` with the log captured: every warning and error it logs is a problem of `file`.
    template <class F> void Logged(const std::string& file, F&& step) {
        // Clearing first keeps earlier messages from being blamed on this file. A step must not
        // call Logged itself: the inner call would clear what the outer step had logged so far.
        engine::Log::Clear();
        step();
        std::set<std::string> seen; // a message repeated (every frame, every copy) counts once
        for (const engine::LogEntry& e : engine::Log::Entries())
            if (e.level != engine::LogLevel::Info && seen.insert(e.message).second) Add(file, e.message);
        engine::Log::Clear();
    }

    std::vector<ContentProblem> problems_;
};

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the bytes as they are on disk, so that parser offsets match the positions
    // Where counts. A file that cannot be opened gives an empty text.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// "line L, column C" of a byte offset.
std::string Where(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::size_t line = 1 + std::count(text.begin(), text.begin() + (long)offset, '\n');
    // Searches from the character before the offset, so that a position on a line break still
    // belongs to the line it ends.
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column = offset - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string WithoutExtension(const std::string& rel) {
    const std::size_t dot = rel.rfind('.');
    const std::size_t slash = rel.rfind('/');
    // A dot before the last slash belongs to a folder name, so "a.b/c" stays whole, while
    // "a/b.json" becomes "a/b". Only the last extension goes.
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? rel : rel.substr(0, dot);
}

// Every curve in a data file ("keys" lists), by its place in the document.
void CheckCurves(Checker& c, const std::string& file, const json& j, const std::string& place) {
    // Walks the document recursively and builds the place as it descends, such as
    // "levels[2].speed". An object with a "keys" list is taken as a curve and not searched
    // further.
    if (j.is_object()) {
        if (auto keys = j.find("keys"); keys != j.end() && keys->is_array()) {
            std::string error;
            if (file.starts_with("Challenge/")) {
                // The challenge curves are straight segments of their own form.
                if (!ChallengeCurve::FromJson(*keys, error)) c.Add(file, place + ": " + error);
                return;
            }
            // Only the curve's own fields: owners keep notes and targets beside them.
            json curve = json::object();
            // A wrap field that is absent is left out, not filled in, so CurveFromJson sees just
            // what the file states.
            for (const char* field : {"keys", "preWrap", "postWrap"})
                if (j.contains(field)) curve[field] = j[field];
            if (!engine::CurveFromJson(curve, &error))
                c.Add(file, (place.empty() ? "" : place + ": ") + error);
            return;
        }
        for (const auto& [k, v] : j.items())
            CheckCurves(c, file, v, place.empty() ? k : place + "." + k);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            CheckCurves(c, file, j[i], place + "[" + std::to_string(i) + "]");
    }
}

// A character whose sound group the scene's sound data lacks runs silent (its jumps, landings and
// transformation find nothing), which the game only logs once it is played.
void CheckCharacterSounds(Checker& c, const std::string& file) {
    const auto* reader =
        engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    const auto* sound = engine::GameObject::FindComponent<Core_SoundSc>(SceneNames::SoundControl);
    // A scene without a character reader or a sound control has nothing to compare, which is not a
    // problem in itself.
    if (!reader || !sound) return;
    const int groups = (int)sound->CharactersSounds.size();
    // Valid groups run from 0 to groups - 1: with 5 groups, 4 passes while 5 and -1 are reported.
    for (const Character& ch : reader->CharacterData)
        if (ch.SoundGroup < 0 || ch.SoundGroup >= groups)
            c.Add(file, "character \"" + ch.Name + "\": sound group " + std::to_string(ch.SoundGroup) +
                            " is not among the " + std::to_string(groups) + " groups of \"" +
                            SceneNames::SoundControl + "\"");
}

void CheckScene(Checker& c, const std::string& file) {
    c.Logged(file, [&] {
        // Game state outlives an engine, so it is reset before the scene loads and again after it,
        // to keep one scene from affecting the next.
        ResetGameState();
        {
            // The inner block ends the engine's life before the second reset and before Logged
            // reads the log, so messages from its shutdown are caught as well.
            engine::Engine engine;
            engine.SetFixedFrameTime(1.0 / 60.0);
            // When loading fails no frames are run, and the problems are whatever the loader
            // logged.
            if (engine.LoadScene(WithoutExtension(file))) {
                for (int i = 0; i < 3; ++i)
                    engine.RunFrame(); // Start and the first updates load what they need
                // Needs the scene's objects, so it has to run before Quit. Its findings go
                // straight to the list and are not touched by the log being cleared.
                CheckCharacterSounds(c, file);
            }
            engine.Quit();
        }
        ResetGameState();
    });
}

void CheckTemplate(Checker& c, const std::string& file) {
    c.Logged(file, [&] {
        // Each template gets an engine of its own, so its objects cannot meet those of another. No
        // frame is run; only loading is tested.
        engine::Engine engine;
        engine.scene().LoadTemplate(WithoutExtension(file));
    });
}

void CheckFonts(Checker& c, const std::string& file, const json& doc) {
    for (const char* face : {"regular", "bold"}) {
        // A face that is left out is accepted; only one that is named must be readable.
        if (!doc.contains(face)) continue;
        if (!doc[face].is_string()) {
            c.Add(file, std::string(face) + ": not a file name");
            continue;
        }
        // The name is opened as written and is not joined to the content root.
        const fs::path p = doc[face].get<std::string>();
        std::ifstream in(p, std::ios::binary);
        if (!in) c.Add(file, std::string(face) + ": font file \"" + p.string() + "\" cannot be read");
    }
}

void CheckShaders(Checker& c, const std::string& file) {
    engine::ShaderLibrary library;
    c.Logged(file, [&] { library.LoadManifest(WithoutExtension(file) + ".json"); });
    // Compiled for real where a GL context can be made (no display is needed).
    engine::Window window;
    engine::WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    config.width = config.height = 16;
    // Declared after the window, so it is destroyed first, while the window still exists.
    engine::GlRenderBackend backend;
    // Nothing the context's own set-up logs is content's fault.
    const bool gl =
        window.Open(config) && backend.Initialize(&engine::Window::GetProcAddress, window.isGles());
    engine::Log::Clear();
    // A machine without a usable GL context is not a content problem: only the manifest has been
    // checked then.
    if (!gl) return;
    c.Logged(file, [&] {
        for (const auto& shader : library.all())
            backend.Prepare(*shader);
    });
}

std::string Joined(const std::vector<std::string>& parts) {
    if (parts.empty()) return "none";
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : " ") + p;
    return out;
}

// Language files: entries, duplicates, and the same keys, placeholders and tags as the English file.
void CheckLanguage(Checker& c, const std::string& file, const std::string& text,
                   const LocalizedStrings* english, LocalizedStrings& table) {
    // The text is read twice: line by line to report bad entries and repeated keys with their line
    // numbers, then as a whole to fill `table`. For the English file `english` is null, and the
    // comparison is skipped.
    std::map<std::string, int> firstLine;
    int lineNo = 0;
    std::size_t start = 0;
    // The <= lets a last line without a line break through. Text that ends in a break yields one
    // more empty line, which the blank test ignores.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // A fresh table for each line, so that after a successful parse its first entry is this
        // line's.
        LocalizedStrings one;
        if (LocalizationFile::Parse(line, one) == 0) {
            const bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
            if (!blank && !line.starts_with("//") && line.size() > 2)
                c.Add(file, "line " + std::to_string(lineNo) + ": not an entry (no \"=\")");
            continue;
        }
        const std::string& key = one.begin()->first;
        if (auto [it, fresh] = firstLine.emplace(key, lineNo); !fresh)
            c.Add(file, "line " + std::to_string(lineNo) + ": key \"" + key + "\" again (first on line " +
                            std::to_string(it->second) + ")");
    }
    LocalizationFile::Parse(text, table);
    if (!english) return;
    std::vector<std::string> missing, extra;
    for (const auto& [key, _] : *english)
        if (!table.contains(key)) missing.push_back(key);
    for (const auto& [key, _] : table)
        if (!english->contains(key)) extra.push_back(key);
    // Sorted so that the report does not depend on the order in which the tables are iterated.
    std::sort(missing.begin(), missing.end());
    std::sort(extra.begin(), extra.end());
    for (const std::string& k : missing)
        c.Add(file, "key \"" + k + "\" of the English file is missing");
    // Placeholders are filled and tags drawn by the code, whatever the language.
    std::vector<std::string> differing;
    // `text` is the entry's translation here and hides the file's text. Keys that English lacks
    // are skipped, as they are reported as extra below.
    for (const auto& [key, text] : table)
        if (auto it = english->find(key);
            it != english->end() && LocalizationFile::Markers(text) != LocalizationFile::Markers(it->second))
            differing.push_back(key);
    std::sort(differing.begin(), differing.end());
    for (const std::string& k : differing)
        c.Add(file, "key \"" + k + "\": placeholders or tags differ from English (" +
                        Joined(LocalizationFile::Markers(english->at(k))) + " there, " +
                        Joined(LocalizationFile::Markers(table.at(k))) + " here)");
    for (const std::string& k : extra)
        c.Add(file, "key \"" + k + "\" is not in the English file");
}

void CheckManifest(Checker& c, const std::string& file, const std::string& text) {
    TileManifest manifest;
    c.Logged(file, [&] { manifest = TileManifest::Parse(text); });
    std::map<std::string, std::size_t> lineOf;
    for (std::size_t i = 0; i < manifest.Lines.size(); ++i)
        lineOf.emplace(manifest.Lines[i], i + 1);
    for (const TileManifestEntry& e : manifest.Entries) {
        // An entry "Bridge" with Config 2 must resolve as "Environment/TileSet_2/Bridge".
        const std::string path = "Environment/TileSet_" + std::to_string(e.Config) + "/" + e.Name;
        if (engine::Resources::Resolve(path)) continue;
        std::string where;
        for (std::size_t i = 2; i < manifest.Lines.size(); ++i)
            if (manifest.Lines[i].find(e.Name) != std::string::npos) {
                where = "line " + std::to_string(i + 1) + ": ";
                break;
            }
        c.Add(file, where + "template \"" + path + "\" does not exist");
    }
}

} // namespace

std::vector<ContentProblem> CheckContent() {
    Checker c;
    const fs::path root = engine::Resources::Root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        c.Add(root.string(), "the content folder does not exist");
        return c.problems_;
    }
    std::vector<std::string> files;
    // The walk's paths are stored relative to the root with forward slashes on every platform,
    // which the prefix tests below rely on.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    // Directory order is unspecified; sorting gives the same report for the same content.
    std::sort(files.begin(), files.end());

    // Put off until the walk is over: the languages need the English table first, and templates
    // and scenes are loaded once the single files have been checked.
    std::vector<std::string> scenes, templates, languages;
    for (const std::string& rel : files) {
        const std::string text = ReadAll(root / rel);
        const std::string ext = fs::path(rel).extension().string();
        if (rel == "TileSetManifest.txt") {
            CheckManifest(c, rel, text);
        } else if (rel.starts_with("Localization/")) {
            languages.push_back(rel);
        } else if (ext == ".json") {
            json doc;
            try {
                doc = json::parse(text);
            } catch (const json::parse_error& e) {
                c.Add(rel, Where(text, e.byte == 0 ? 0 : e.byte - 1) + ": not valid JSON");
                continue;
            }
            CheckCurves(c, rel, doc, "");
            if (!doc.is_object()) continue;
            // The order decides the kind: a document with "objects" is a scene even when it also
            // has "children". A document that fits no branch has only had its curves checked.
            if (doc.contains("objects")) {
                scenes.push_back(rel);
            } else if (doc.contains("components") || doc.contains("children") || doc.contains("template")) {
                templates.push_back(rel);
            } else if (doc.contains("shader")) {
                c.Logged(rel, [&] { engine::RenderAssets::LoadMaterial(WithoutExtension(rel)); });
            } else if (rel == "Shaders/Shaders.json") {
                CheckShaders(c, rel);
            } else if (rel.starts_with("Fonts/")) {
                CheckFonts(c, rel, doc);
            }
        }
    }
    // English first: the others are held to its keys.
    LocalizedStrings english;
    const std::string englishFile(LocalizationFile::DefaultPath);
    // If the file is missing, the English table stays empty, so each key of the other languages is
    // then reported as extra as well.
    if (std::find(languages.begin(), languages.end(), englishFile) == languages.end())
        c.Add(englishFile, "the English language file is missing");
    else
        CheckLanguage(c, englishFile, ReadAll(root / englishFile), nullptr, english);
    for (const std::string& rel : languages) {
        if (rel == englishFile) continue;
        LocalizedStrings table;
        CheckLanguage(c, rel, ReadAll(root / rel), &english, table);
    }
    for (const std::string& rel : templates)
        CheckTemplate(c, rel);
    for (const std::string& rel : scenes)
        CheckScene(c, rel);
    return c.problems_;
}

int RunContentCheck(std::ostream& out) {
    (void)registered;
    // Problems are printed from the list below, so echoing the log during the check would show
    // them twice.
    engine::Log::SetEcho(false);
    const std::vector<ContentProblem> problems = CheckContent();
    engine::Log::SetEcho(true);
    for (const ContentProblem& p : problems)
        out << p.file << ": " << p.message << "\n";
    out << "content check of " << engine::Resources::Root().string() << ": " << problems.size()
        << (problems.size() == 1 ? " problem" : " problems") << "\n";
    return problems.empty() ? 0 : 1;
}

} // namespace veldaro

// Every stand-in under game/placeholders/ names the class that replaces it; once that class exists
// elsewhere in game/, the stand-in must be gone (two classes of one name, or a caller still wired
// to the stand-in, hide the real behaviour).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path GameDir() {
    return fs::path(VELDARO_SOURCE_DIR) / "game";
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names after "Replaced by:", comma separated.
std::vector<std::string> Replacements(const std::string& text) {
    static const std::regex line(R"(//\s*Replaced by:\s*([^\n]+))");
    std::smatch m;
    if (!std::regex_search(text, m, line)) return {};
    std::vector<std::string> names;
    static const std::regex ident(R"([A-Za-z_]\w*)");
    const std::string list = m[1];
    for (auto it = std::sregex_iterator(list.begin(), list.end(), ident); it != std::sregex_iterator(); ++it)
        names.push_back(it->str());
    return names;
}

// A definition (not a forward declaration) of class or struct `name` in the text.
bool Defines(const std::string& text, const std::string& name) {
    const std::regex def("(^|\\n)\\s*(class|struct)\\s+" + name + "\\b[^;{]*\\{");
    return std::regex_search(text, def);
}

} // namespace

TEST(Placeholders, EachNamesItsReplacementAndNoneOutlivesIt) {
    const fs::path game = GameDir();
    ASSERT_TRUE(fs::is_directory(game / "placeholders")) << game;
    std::vector<fs::path> real;
    for (const auto& e : fs::recursive_directory_iterator(game))
        if (e.is_regular_file() && e.path().extension() == ".h" &&
            e.path().parent_path().filename() != "placeholders")
            real.push_back(e.path());

    int placeholders = 0;
    for (const auto& e : fs::directory_iterator(game / "placeholders")) {
        if (e.path().extension() != ".h") continue;
        ++placeholders;
        const std::string text = ReadFile(e.path());
        const std::vector<std::string> names = Replacements(text);
        EXPECT_FALSE(names.empty()) << e.path().filename() << " has no \"// Replaced by: <Class>\" line";
        for (const std::string& name : names) {
            EXPECT_TRUE(Defines(text, name))
                << e.path().filename() << " names " << name << " but does not define it";
            for (const fs::path& r : real)
                EXPECT_FALSE(Defines(ReadFile(r), name))
                    << name << " is defined by " << r.lexically_relative(game) << " while its placeholder "
                    << e.path().filename() << " still exists: delete the placeholder and rewire its callers";
        }
    }
    // Every stand-in may be gone (none is left today); the scan itself must have seen the game.
    EXPECT_GT(real.size(), 100u) << "the game's headers were not found under " << game;
    (void)placeholders;
}

TEST(Placeholders, DefinitionCheckTellsDefinitionsFromDeclarations) {
    EXPECT_TRUE(Defines("class Sound {\n};", "Sound"));
    EXPECT_TRUE(Defines("x;\n  class Core_SoundSc : public engine::Behaviour,\n public RunnerPresenter {",
                        "Core_SoundSc"));
    EXPECT_FALSE(Defines("class Sound;\nstruct X {};", "Sound"));
    EXPECT_FALSE(Defines("class SoundBank {};", "Sound"));
    EXPECT_EQ(Replacements("// Replaced by: AnalyticsController, AnaliticsProxy\n"),
              (std::vector<std::string>{"AnalyticsController", "AnaliticsProxy"}));
}

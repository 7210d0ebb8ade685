// veldaro --check-content: the shipped content has no problems; a copy with one broken file of each
// kind (and a character without sounds) gets each named with its place, and a failing exit.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "engine/resources/Resources.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {
namespace fs = std::filesystem;

struct Checked {
    std::string out;
    int code = -1;
};

Checked CheckContent(const std::string& contentDir) {
    // The check compiles shaders on a real GL context; the GL driver's own allocations, freed or not when
    // it is unloaded at exit, are not ours, and the leak checker cannot name the unloaded module to
    // suppress it, so this child runs without the leak checker.
    const std::string cmd = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ") +
                            (contentDir.empty() ? "" : "VELDARO_CONTENT_DIR='" + contentDir + "' ") +
                            VELDARO_BINARY_DIR "/veldaro --check-content 2>&1";
    Checked c;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return c;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p))
        c.out += buf.data();
    const int status = pclose(p);
    c.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return c;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the first `from` in the file by `to`; false when the file does not hold it.
bool Edit(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    return true;
}

TEST(ContentCheckProgram, TheShippedContentHasNoProblems) {
    const Checked c = CheckContent("");
    EXPECT_EQ(c.code, 0) << c.out;
    EXPECT_NE(c.out.find(": 0 problems"), std::string::npos) << c.out;
}

TEST(ContentCheckProgram, OneBrokenFileOfEachKindIsNamedWithItsPlace) {
    TempFolder copy;
    const fs::path root = copy.path() / "content";
    fs::copy(engine::Resources::Root(), root, fs::copy_options::recursive);
    struct Break {
        const char* kind;
        const char* file;
        const char* from;
        const char* to;
        const char* expect; // the line the check prints for it
    };
    const Break breaks[] = {
        {"scene", "Visual/Preview_Snow.json", "\"objects\"", "\"objects\" }",
         "Visual/Preview_Snow.json: line "},
        {"template", "Environment/TileSet_1/Wood_Clear_Hill.json", "\"TriggerDistance\"",
         "\"TriggerDistanse\"", "field 'TriggerDistanse': unknown field"},
        {"manifest", "TileSetManifest.txt", "1,1,Wood_Clear_Spots", "1,1,Wood_Clear_Spotz",
         "TileSetManifest.txt: line 4: template \"Environment/TileSet_1/Wood_Clear_Spotz\" does not exist"},
        {"language", "Localization/Localization_German.xml", "LV_ID = ", "LV_IDX = ",
         "Localization/Localization_German.xml: key \"LV_ID\" of the English file is missing"},
        {"placeholder", "Localization/Localization_Russian.xml", "Набери {0} очков", "Набери {1} очков",
         "Localization/Localization_Russian.xml: key \"Score {0} Points\": placeholders or tags differ "
         "from English ({0} there, {1} here)"},
        {"tag", "Localization/Localization_Japanese.xml", "TUT_SOULS = ", "TUT_SOULS = <b>",
         "Localization/Localization_Japanese.xml: key \"TUT_SOULS\": placeholders or tags differ"},
        {"tuning", "Track/Runner.json", "\"value\": 0.08", "\"value\": \"wide\"",
         "Tuning: Track/Runner ZWidth: not a number"},
        {"curve", "Track/Runner.json", "\"ZSmooth\": {\n    \"keys\": [",
         "\"ZSmooth\": {\n    \"keys\": [[0],", "Track/Runner.json: ZSmooth: "},
        {"shader", "Shaders/Run.frag", "void main", "void main((",
         "Shaders/Shaders.json: Shader Veldaro/Run does not"},
        {"font", "Fonts/Fonts.json", "DejaVuSans-Bold.ttf", "Nothing.ttf",
         "Fonts/Fonts.json: bold: font file"},
        {"picture", "Gui/Hud_ObjectivePlate.json", "\"_Blend\": 0",
         "\"_Blend\": 0, \"_MainTex\": \"Textures/None\"",
         "Gui/Hud_ObjectivePlate.json: Texture not found: Textures/None"},
        {"sound group", "CharacterManifest.json", "\"SoundGroup\": 7", "\"SoundGroup\": 9",
         "Scenes/Main.json: character \"Zirivizo\": sound group 9 is not among the 8 groups of "
         "\"SoundControl\""},
    };
    for (const Break& b : breaks)
        ASSERT_TRUE(Edit(root / b.file, b.from, b.to))
            << b.kind << ": the fixture no longer matches " << b.file;
    const Checked c = CheckContent(root.string());
    EXPECT_EQ(c.code, 1);
    for (const Break& b : breaks)
        EXPECT_NE(c.out.find(b.expect), std::string::npos) << b.kind << " not reported:\n" << c.out;
}

} // namespace

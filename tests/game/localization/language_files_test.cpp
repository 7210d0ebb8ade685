// Checks on the shipped language files themselves.
#include "game/localization/LocalizationFile.h"

#include "engine/platform/SystemLanguage.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A parsed file with the number of lines that look like entries, so dropped lines show.
struct FileInfo {
    LocalizedStrings table;
    std::size_t entryLines = 0; // lines that look like entries
    std::string text;
};

FileInfo Read(const std::string& path) {
    FileInfo info;
    info.text = engine::Resources::LoadText(path).value_or("");
    LocalizationFile::Parse(info.text, info.table);
    std::size_t start = 0;
    while (start < info.text.size()) {
        std::size_t end = info.text.find('\n', start);
        if (end == std::string::npos) end = info.text.size();
        std::string line = info.text.substr(start, end - start);
        if (line.size() > 2 && !line.starts_with("//") && line.find('=') != std::string::npos)
            ++info.entryLines;
        start = end + 1;
    }
    return info;
}

// The English file first, then every other language file of the folder.
std::vector<std::string> LanguageFiles() {
    std::vector<std::string> files{"Localization/Localization.xml"};
    for (const auto& e : std::filesystem::directory_iterator(engine::Resources::Root() / "Localization"))
        if (const std::string name = e.path().filename().string(); name.starts_with("Localization_"))
            files.push_back("Localization/" + name);
    return files;
}

// A text key as the content and code spell them: capitals and digits joined by underscores.
const std::regex kKeyShape("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$");

// Key-shaped names that are not texts: the challenge model's task kinds, environment variables.
bool NotAText(const std::string& s) {
    for (const char* prefix : {"TASK_", "TYPE_", "SDL_", "WAYLAND_", "VELDARO_", "DBUS_", "XDG_"})
        if (s.starts_with(prefix)) return true;
    return false;
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every key-shaped string of a content file, and the challenge catalogue's messages (English
// sentences used as keys), each with the file that names it.
void CollectContentKeys(const nlohmann::json& j, const std::string& file, const std::string& field,
                        std::map<std::string, std::string>& keys) {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items())
            CollectContentKeys(v, file, k, keys);
    } else if (j.is_array()) {
        for (const auto& v : j)
            CollectContentKeys(v, file, field, keys);
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((std::regex_match(s, kKeyShape) && !NotAText(s)) || (field == "message" && !s.empty()))
            keys.emplace(s, file);
    }
}

std::map<std::string, std::string> ReferencedKeys() {
    namespace fs = std::filesystem;
    const fs::path root = VELDARO_SOURCE_DIR;
    std::map<std::string, std::string> keys;
    for (const auto& e : fs::recursive_directory_iterator(root / "content")) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const nlohmann::json j = nlohmann::json::parse(Slurp(e.path()), nullptr, false);
        if (!j.is_discarded()) CollectContentKeys(j, fs::relative(e.path(), root).string(), "", keys);
    }
    // In code, every key-shaped string literal of the game and the program.
    const std::regex literal("\"([A-Z][A-Z0-9]*(_[A-Z0-9]+)+)\"");
    for (const char* dir : {"game", "app"})
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = Slurp(e.path());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
                if (!NotAText((*m)[1])) keys.emplace((*m)[1], fs::relative(e.path(), root).string());
        }
    return keys;
}

} // namespace

TEST(LanguageFiles, AreCleanLineFiles) {
    const std::vector<std::string> files = LanguageFiles();
    // English, German, French, Spanish, Portuguese, Russian, Simplified Chinese and Japanese.
    EXPECT_EQ(files.size(), 8u);
    for (const std::string& path : files) {
        FileInfo f = Read(path);
        ASSERT_FALSE(f.text.empty()) << path;
        EXPECT_EQ(f.text.find('\r'), std::string::npos) << path << ": line feeds only";
        EXPECT_EQ(f.table.size(), f.entryLines) << path << ": a key is defined twice or a line is malformed";
        for (const auto& [key, text] : f.table) {
            EXPECT_FALSE(key.ends_with(' ')) << path << ": " << key << " (use \" = \")";
            EXPECT_FALSE(text.empty()) << path << ": " << key;
        }
    }
}

TEST(LanguageFiles, EveryLanguageHasEveryDefaultKeyWithItsPlaceholdersAndTags) {
    FileInfo english = Read("Localization/Localization.xml");
    for (const std::string& path : LanguageFiles()) {
        FileInfo other = Read(path);
        for (const auto& [key, text] : english.table) {
            auto it = other.table.find(key);
            if (it == other.table.end()) {
                ADD_FAILURE() << path << " lacks " << key;
                continue;
            }
            EXPECT_EQ(LocalizationFile::Markers(it->second), LocalizationFile::Markers(text))
                << path << ": " << key;
        }
        for (const auto& [key, text] : other.table)
            EXPECT_TRUE(english.table.contains(key)) << "English lacks " << key << " of " << path;
    }
}

TEST(LanguageFiles, NotificationCountMatchesTheTexts) {
    for (const std::string& path : LanguageFiles()) {
        FileInfo f = Read(path);
        int count = std::atoi(f.table["NOTIFY_COUNT"].c_str());
        ASSERT_GT(count, 0) << path;
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(f.table.contains("NOTIFY_" + std::to_string(i))) << path << " " << i;
    }
}

TEST(LanguageFiles, EveryReferencedKeyIsInEveryLanguage) {
    const auto keys = ReferencedKeys();
    ASSERT_FALSE(keys.empty());
    // Keys the content is known to use, so a scan that finds nothing cannot pass.
    for (const char* known : {"PICKUP_MAGNET_LV1", "BOOST_SHIELD_REWARD", "TUT_SKIP", "LV_ID"})
        EXPECT_TRUE(keys.contains(known)) << known;
    for (const std::string& path : LanguageFiles()) {
        const FileInfo f = Read(path);
        for (const auto& [key, where] : keys)
            EXPECT_TRUE(f.table.contains(key)) << path << " lacks " << key << " (named in " << where << ")";
    }
}

// The desktop's locale picks one of the files we ship, or the default when we have none for it.
TEST(LanguageFiles, SystemLocalesReadTheFilesWeHave) {
    struct Case {
        const char* locale;
        const char* file; // under content/Localization
    };
    const Case cases[] = {
        {"en_US.UTF-8", "Localization.xml"}, // no English file of its own: the default is English
        {"C", "Localization.xml"},
        {"de_AT", "Localization_German.xml"},
        {"fr_CA.UTF-8", "Localization_French.xml"},
        {"es_MX", "Localization_Spanish.xml"},
        {"pt_BR.UTF-8", "Localization_Portuguese.xml"},
        {"pt_PT", "Localization_Portuguese.xml"},
        {"ru_UA", "Localization_Russian.xml"},
        {"ja_JP.eucJP", "Localization_Japanese.xml"},
        {"zh", "Localization_ChineseSimplified.xml"},
        {"zh_CN.UTF-8", "Localization_ChineseSimplified.xml"},
        {"zh_SG", "Localization_ChineseSimplified.xml"},
        {"zh-Hans", "Localization_ChineseSimplified.xml"},
        {"zh_TW", "Localization_ChineseSimplified.xml"},
        {"zh-Hant-HK", "Localization_ChineseSimplified.xml"},
        {"it_IT", "Localization.xml"},
        {"xx_YY", "Localization.xml"},
    };
    const std::filesystem::path dir = engine::Resources::Root() / "Localization";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::string language = LocalizationFile::FileLanguage(engine::LanguageNameFromLocale(c.locale));
        const std::string path = LocalizationFile::PathFor(language);
        const std::string own = path.substr(path.find('/') + 1);
        const std::string read = std::filesystem::exists(dir / own) ? own : "Localization.xml";
        EXPECT_EQ(read, c.file) << "as " << language;
    }
}

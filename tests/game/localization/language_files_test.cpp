// Checks on the shipped language files themselves.
#include "game/localization/LocalizationFile.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

const char* kLanguageFiles[] = {"Localization/Localization.xml", "Localization/Localization_German.xml"};

} // namespace

TEST(LanguageFiles, AreCleanLineFiles) {
    for (const char* path : kLanguageFiles) {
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

TEST(LanguageFiles, EveryLanguageHasEveryDefaultKey) {
    FileInfo english = Read("Localization/Localization.xml");
    FileInfo german = Read("Localization/Localization_German.xml");
    for (const auto& [key, text] : english.table)
        EXPECT_TRUE(german.table.contains(key)) << "German lacks " << key;
    for (const auto& [key, text] : german.table)
        EXPECT_TRUE(english.table.contains(key)) << "English lacks " << key;
}

TEST(LanguageFiles, NotificationCountMatchesTheTexts) {
    for (const char* path : kLanguageFiles) {
        FileInfo f = Read(path);
        int count = std::atoi(f.table["NOTIFY_COUNT"].c_str());
        ASSERT_GT(count, 0) << path;
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(f.table.contains("NOTIFY_" + std::to_string(i))) << path << " " << i;
    }
}

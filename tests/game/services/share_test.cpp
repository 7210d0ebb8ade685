// Sharing the death picture: where it goes, and that what is written is the picture.
#include "game/services/share/ScreenShotShare.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(ScreenShotShare, PicturesFolderFromUserDirs) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""}, // never a folder relative to where the game runs
        {"#XDG_PICTURES_DIR=\"/commented\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenShotShare::PicturesDirFromUserDirs(c.text, "/home/p"), fs::path(c.want)) << c.text;
}

TEST(ScreenShotShare, WritesTheSameValidPngToTheDataAndPicturesFolders) {
    TempFolder dir;
    const int w = 4, h = 3;
    std::vector<std::uint8_t> rgba((std::size_t)w * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = (std::uint8_t)(i * 7);
    std::string error;
    const auto file = ScreenShotShare::Write(w, h, rgba, dir.path() / "data", dir.path() / "pics",
                                             "20261225-200000", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(*file, dir.path() / "pics" / "veldaro-20261225-200000.png");
    for (const fs::path& p : {*file, dir.path() / "data" / "screen.png"}) {
        int rw = 0, rh = 0, n = 0;
        stbi_uc* px = stbi_load(p.c_str(), &rw, &rh, &n, 4);
        ASSERT_TRUE(px) << p;
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        // Rows come bottom-up from the frame; the file's first row is the frame's last.
        EXPECT_EQ(px[0], rgba[(std::size_t)(h - 1) * w * 4]);
        stbi_image_free(px);
    }
    // A pictures folder that cannot be made is an error, not a crash.
    std::ofstream(dir.path() / "blocked") << "a file";
    EXPECT_FALSE(ScreenShotShare::Write(w, h, rgba, {}, dir.path() / "blocked" / "pics", "x", error));
    EXPECT_FALSE(error.empty());
}

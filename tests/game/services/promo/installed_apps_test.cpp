// The installed-application check: desktop entries in the applications folders, package ids held
// to reverse-DNS names, and an application seen installed once staying installed.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/InstalledApps.h"
#include "engine/prefs/Preferences.h"
#include "game/services/Notification.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/utils/SavedKeys.h"
#include "tests/engine/prefs/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using engine::InstalledApps;

namespace {
// A launchable entry. Name and Exec are there for realism; the section header and Type=Application
// are what the check needs.
constexpr const char* kApp = "[Desktop Entry]\nType=Application\nName=Veldaro Online\nExec=veldaro-online\n";

// Creates missing parent folders, so tests can also plant entries outside the two searched
// folders. The stream closes before the function returns, so a check right after it sees the whole
// text.
void WriteEntry(const fs::path& file, const char* text = kApp) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Gives each test a Notification that searches two temporary folders, the user's before the
// system's, and starts from empty preferences. Finding an application writes keys that outlast the
// Notification, so preferences are reset both before and after a test.
class InstalledCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
        AnaliticsProxy::Reset();
        user = dir.path() / "home" / "applications";
        system = dir.path() / "usr" / "applications";
        fs::create_directories(user);
        fs::create_directories(system);
        // The order is the precedence: the first folder holding an entry for an id decides.
        front.UseApplicationFolders({user, system});
    }
    void TearDown() override { engine::Preferences::Install(nullptr); }
    TempFolder dir;
    fs::path user, system;
    Notification front;
};

TEST_F(InstalledCheck, AnApplicationFoundOnceStaysInstalledAfterItIsRemoved) {
    const std::string id = "com.veldaro.online";
    EXPECT_FALSE(front.IsAppInstaled(id));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PromoInstalled(id)), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Ch17), 0);

    WriteEntry(system / (id + ".desktop"));
    // The first find also saves the result, and sets Ch17 and Ch18 along with it.
    EXPECT_TRUE(front.IsAppInstaled(id));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PromoInstalled(id)), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Ch17), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Ch18), 1);

    fs::remove(system / (id + ".desktop"));
    EXPECT_TRUE(front.IsAppInstaled(id));
    Notification later; // the next start, with the same save and nothing on the desktop
    later.UseApplicationFolders({user, system});
    EXPECT_TRUE(later.IsAppInstaled(id));
    // Both checks share the saved installed key, so this one answers yes although it never saw the
    // file itself.
    EXPECT_TRUE(later.IsPromoAppInstaled(id));
}

TEST_F(InstalledCheck, ThePromotedCheckReportsTheInstallOnceAndLeavesTheCharacterKeys) {
    const std::string id = "com.veldaro.online";
    EXPECT_FALSE(front.IsPromoAppInstaled(id));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::KqoisInstalled), 0) << "nothing installed, nothing reported";
    WriteEntry(user / (id + ".desktop"));
    // Cleared here so that the count below covers just the two checks that follow.
    engine::Log::Clear();
    EXPECT_TRUE(front.IsPromoAppInstaled(id));
    EXPECT_TRUE(front.IsPromoAppInstaled(id));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::KqoisInstalled), 1);
    // The promoted check leaves the character keys alone, whereas IsAppInstaled sets them on a
    // find.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Ch17), 0);
    int said = 0;
    for (const auto& e : engine::Log::Entries())
        said += e.message == "kqoisInstalled";
    EXPECT_EQ(said, 1);
}

TEST_F(InstalledCheck, TheUsersEntryShadowsTheSystemsAndAHiddenOneMeansRemoved) {
    const std::string id = "org.example.Runner-2";
    WriteEntry(system / (id + ".desktop"));
    // The system's entry is valid, but the user's hidden one is met first and ends the search with
    // a no.
    WriteEntry(user / (id + ".desktop"), "[Desktop Entry]\nType=Application\nHidden=true\n");
    EXPECT_FALSE(front.IsAppInstaled(id));
    fs::remove(user / (id + ".desktop"));
    // The directory takes the entry's name in the user's folder, and the answer stays no even
    // though the system's valid entry is still there.
    fs::create_directories(user / (id + ".desktop")); // a folder is no entry
    EXPECT_FALSE(front.IsAppInstaled(id));
    fs::remove(user / (id + ".desktop"));
    EXPECT_TRUE(front.IsAppInstaled(id));
}

TEST_F(InstalledCheck, ABadPackageIdNeverReachesAFileOutsideTheFoldersNorBecomesAKey) {
    // Entries planted where a path made from the id would land if the id were trusted.
    WriteEntry(dir.path() / "home" / "outside.desktop");
    // From home/applications two steps up lead to the temporary root, so the id "../../secret"
    // would resolve to this file.
    WriteEntry(dir.path() / "secret.desktop");
    // The id "." plus the .desktop suffix gives exactly this name.
    WriteEntry(user / "..desktop");
    WriteEntry(user / "sub" / "inner.desktop");
    fs::create_directories(dir.path() / "etc");
    // Joining a folder with an absolute path yields the absolute path alone, so an id spelling out
    // this location would drop the folder altogether.
    WriteEntry(dir.path() / "etc" / "x.y.desktop");
    // Besides paths, the list covers empty, single and badly edged segments, characters outside
    // the allowed set, and length. The explicit 13 keeps the NUL byte and the x after it, which a
    // plain C string would cut off at 11 characters.
    const std::string bad[] = {"../outside",
                               "../../secret",
                               "com.veldaro/../../../secret",
                               (dir.path() / "secret").string(),
                               (dir.path() / "etc" / "x.y").string(),
                               "sub/inner",
                               ".",
                               "",
                               "com",
                               ".com.veldaro",
                               "com..veldaro",
                               "com.veldaro.",
                               "-com.veldaro",
                               "com.-veldaro",
                               "com.veldaro online",
                               "com.veldaro\n",
                               std::string("com.veldaro\0x", 13),
                               "com.v\xc3\xa9ldaro",
                               "com.veldaro:x",
                               "com." + std::string(252, 'a')};
    for (const std::string& id : bad) {
        EXPECT_FALSE(InstalledApps::IsPackageId(id)) << id;
        EXPECT_FALSE(front.IsAppInstaled(id)) << id;
        EXPECT_FALSE(front.IsPromoAppInstaled(id)) << id;
        // A refused id must not turn up as a preference key either.
        EXPECT_FALSE(engine::Preferences::Instance().HasKey(id)) << id;
    }
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Ch17), 0);
    // Two segments of one letter are enough; capitals, digits, underscores and inner hyphens are
    // accepted.
    for (const char* good : {"com.veldaro.online", "org.example.App-2", "a_b.c", "x.y"})
        EXPECT_TRUE(InstalledApps::IsPackageId(good)) << good;
    // The limit is 255 characters: 4 + 251 passes here, while 4 + 252 = 256 is refused in the list
    // above.
    EXPECT_TRUE(InstalledApps::IsPackageId("com." + std::string(251, 'a')));
}

// An entry needs the [Desktop Entry] header, Type=Application under it, and no Hidden=true.
// Comment lines, CRLF endings and spaces around the equals sign are tolerated.
TEST(InstalledApps, AnEntryCountsOnlyAsALaunchableApplication) {
    struct Case {
        const char* text;
        bool launchable;
    } cases[] = {
        {kApp, true},
        {"# made by hand\n[Desktop Entry]\r\nType = Application\r\nHidden=false\r\n", true},
        {"[Desktop Entry]\nType=Application\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Link\nURL=https://veldaro.example\n", false},
        {"[Desktop Action New]\nType=Application\n", false},
        {"Type=Application\n", false},
        {"[Desktop Entry]\nName=No type\n", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstalledApps::LaunchableEntry(c.text), c.launchable) << c.text;
}

TEST(InstalledApps, TheFoldersComeFromTheXdgVariablesInTheDesktopsOrder) {
    // Copies the value, because the pointer from getenv may go stale after a later setenv, and
    // keeps an unset variable apart from an empty one.
    auto get = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto home = get("XDG_DATA_HOME"), dirs = get("XDG_DATA_DIRS");
    // A variable that was unset is removed again and not set to empty, so later tests see the
    // original environment.
    auto restore = [](const char* n, const std::optional<std::string>& v) {
        if (v)
            ::setenv(n, v->c_str(), 1);
        else
            ::unsetenv(n);
    };
    ::setenv("XDG_DATA_HOME", "/x/home", 1);
    ::setenv("XDG_DATA_DIRS", "/a:relative/b::/c/", 1);
    // The home folder comes first. The relative and the empty element are dropped, and /c/ does
    // not end up with a doubled slash.
    EXPECT_EQ(InstalledApps::FromEnvironment().folders(),
              (std::vector<std::string>{"/x/home/applications/", "/a/applications/", "/c/applications/"}));
    // A relative home is ignored for the default under $HOME.
    const auto user = get("HOME");
    ::setenv("HOME", "/u", 1);
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::unsetenv("XDG_DATA_DIRS");
    // With XDG_DATA_DIRS unset, the two standard system folders take its place, /usr/local/share
    // first.
    EXPECT_EQ(InstalledApps::FromEnvironment().folders(),
              (std::vector<std::string>{"/u/.local/share/applications/", "/usr/local/share/applications/",
                                        "/usr/share/applications/"}));
    // The checks above are EXPECTs, so a mismatch still gets here and the environment is put back.
    restore("HOME", user);
    restore("XDG_DATA_HOME", home);
    restore("XDG_DATA_DIRS", dirs);
}
} // namespace

// The promotion settings: the shipped file is whole, and an entry that could name a path or a
// non-web address keeps the built-in value.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/TuningFile.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/UrlOpener.h"
#include "game/services/promo/PromotionConfig.h"

TEST(PromotionConfig, TheShippedFileNamesOnlyPackageIdsAndWebAddresses) {
    engine::Log::Clear();
    // The file is also opened directly, because Load returns a usable config from built-in values
    // even where an entry is refused.
    const engine::TuningFile f("Services/Promotion");
    ASSERT_TRUE(f.loaded());
    const PromotionConfig c = PromotionConfig::Load();
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    for (const PromotedApp* app : {&c.characterApp, &c.onlineApp, &c.kidsApp}) {
        EXPECT_TRUE(engine::InstalledApps::IsPackageId(app->Package)) << app->Package;
        EXPECT_TRUE(engine::UrlOpener::IsWebAddress(app->StorePage)) << app->StorePage;
    }
    EXPECT_TRUE(engine::UrlOpener::IsWebAddress(c.socialPage));
    // Compares the raw entry with the loaded one: a refused address would have left the built-in
    // value in its place.
    std::string social;
    EXPECT_TRUE(f.Read("socialPage", social));
    EXPECT_EQ(social, c.socialPage);
}

TEST(PromotionConfig, UnsafeEntriesKeepTheBuiltInValuesAndAreLogged) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // A default-constructed config holds the built-in values that refused entries must fall back
    // to.
    const PromotionConfig defaults;
    const PromotionConfig c = PromotionConfig::FromText(R"json({
        "socialPage": {"value": "file:///etc/passwd", "comment": ""},
        "onlineAppPackage": {"value": "../../.ssh/id", "comment": ""},
        "onlineAppStorePage": {"value": "https://store.example/online", "comment": ""},
        "kidsAppStorePage": {"value": "javascript:alert(1)", "comment": ""},
        "kidsAppTitle": {"value": "../kids", "comment": ""},
        "characterAppPackage": {"value": "org.example.sibling", "comment": ""},
        "installCheckSeconds": {"value": -3, "comment": ""}
    })json",
                                                        "test");
    EXPECT_EQ(c.socialPage, defaults.socialPage);
    // Entries are judged one by one: the online app keeps its built-in package id while its valid
    // store page from the same text is taken.
    EXPECT_EQ(c.onlineApp.Package, defaults.onlineApp.Package);
    EXPECT_EQ(c.onlineApp.StorePage, "https://store.example/online");
    EXPECT_EQ(c.kidsApp.StorePage, defaults.kidsApp.StorePage);
    EXPECT_EQ(c.kidsAppTitle, defaults.kidsAppTitle);
    EXPECT_EQ(c.characterApp.Package, "org.example.sibling");
    // Only the sign is checked: -3 must not get through as an interval, whatever positive value
    // replaces it.
    EXPECT_GT(c.installCheckSeconds, 0.0f);
    // Matches the four text entries that fell back above: two addresses, one package id and one
    // title.
    EXPECT_EQ(engine::Log::ErrorCount(), 4u);
}

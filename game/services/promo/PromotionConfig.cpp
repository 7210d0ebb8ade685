/*
 * Starts from the defaults in the header and replaces them entry by entry with values from a
 * tuning file. Load and FromText differ just in where the text comes from; both go through Read,
 * so they apply the same checks. One bad entry does not affect the others.
 */
#include "game/services/promo/PromotionConfig.h"

#include "engine/core/Log.h"
#include "engine/data/TuningFile.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/UrlOpener.h"

#include <algorithm>

namespace {
// value comes in as the default and leaves as the result. A missing entry, or one equal to the
// default, returns early without a check or a message.
void ReadAddress(const engine::TuningFile& f, const char* name, std::string& value) {
    std::string read = value;
    if (!f.Read(name, read) || read == value) return;
    if (engine::UrlOpener::IsWebAddress(read))
        value = read;
    else
        engine::Log::Error("Promotion: " + f.path() + " " + name +
                           " is not an http or https address; keeping " + value);
}

// Works like ReadAddress, with the test for package ids.
void ReadPackage(const engine::TuningFile& f, const char* name, std::string& value) {
    std::string read = value;
    if (!f.Read(name, read) || read == value) return;
    if (engine::InstalledApps::IsPackageId(read))
        value = read;
    else
        engine::Log::Error("Promotion: " + f.path() + " " + name +
                           " is not a package id (like com.maker.game); keeping " + value);
}

PromotionConfig Read(const engine::TuningFile& f) {
    PromotionConfig c;
    ReadAddress(f, "socialPage", c.socialPage);
    ReadPackage(f, "characterAppPackage", c.characterApp.Package);
    ReadAddress(f, "characterAppStorePage", c.characterApp.StorePage);
    ReadPackage(f, "onlineAppPackage", c.onlineApp.Package);
    ReadAddress(f, "onlineAppStorePage", c.onlineApp.StorePage);
    ReadPackage(f, "kidsAppPackage", c.kidsApp.Package);
    ReadAddress(f, "kidsAppStorePage", c.kidsApp.StorePage);
    // The title is a saved key's name: held to the same plain characters as a package id.
    std::string title = c.kidsAppTitle;
    if (f.Read("kidsAppTitle", title) && title != c.kidsAppTitle) {
        // The prefix gives a bare title the dotted form of a package id, so "VeldaroKids" is
        // tested as "t.VeldaroKids".
        if (engine::InstalledApps::IsPackageId("t." + title))
            c.kidsAppTitle = title;
        else
            engine::Log::Error("Promotion: " + f.path() +
                               " kidsAppTitle may hold only letters, digits, '_' and '-'");
    }
    f.Read("installCheckSeconds", c.installCheckSeconds);
    // CrossPromoBtn and CrossPromoMultiplayerSc use this as their repeat interval, so 0 becomes
    // 0.1 and 600 becomes 60.
    c.installCheckSeconds = std::clamp(c.installCheckSeconds, 0.1f, 60.0f);
    return c;
}
} // namespace

// Builds the config anew on each call; the components call it in Awake and copy the fields they
// need.
PromotionConfig PromotionConfig::Load() {
    return Read(engine::TuningFile("Services/Promotion"));
}

PromotionConfig PromotionConfig::FromText(const std::string& text, const std::string& source) {
    return Read(engine::TuningFile::FromText(text, source));
}

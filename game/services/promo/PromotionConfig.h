#pragma once
// Where the game sends players for the maker's other applications and social page, read from the
// tuning file "Services/Promotion". Package ids are reverse-DNS names (InstalledApps::IsPackageId)
// and addresses http or https (UrlOpener::IsWebAddress); an entry that is not keeps the value
// below and is logged, so a broken file can never name a path or a command.
#include <string>

struct PromotedApp {
    std::string Package;   // package id: the installed check's desktop entry and the saved keys
    std::string StorePage; // its page in the store
};

struct PromotionConfig {
    std::string socialPage = "https://social.veldaro.example/veldaro";
    // The sibling game whose install unlocks the promotional character.
    PromotedApp characterApp{"com.veldaro.sibling", "https://store.veldaro.example/apps/com.veldaro.sibling"};
    // The online sibling advertised by the menu's cross-promotion button.
    PromotedApp onlineApp{"com.veldaro.online", "https://store.veldaro.example/apps/com.veldaro.online"};
    // The children's title, saved under its name once its page was opened.
    PromotedApp kidsApp{"com.veldaro.kids", "https://store.veldaro.example/apps/com.veldaro.kids"};
    std::string kidsAppTitle = "VeldaroKids";
    float installCheckSeconds = 1.0f;

    static PromotionConfig Load();
    // From text (tests); `source` names it in messages.
    static PromotionConfig FromText(const std::string& text, const std::string& source);
};

// The main menu in the game's own scene, played through taps where the menu camera shows its
// buttons: the start button's states, the run-start purchase, the boost lists and the shop.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/math/Mathf.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bot/MenuBot.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/ChallengeController.h"
#include "game/challenge/MainTask.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_DimondIndiSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_StartArrowSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/services/AdvertisementsController.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/services/analytics/SdkAnalyticsService.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "tests/support/GameSceneFixture.h"

using P = BoostPower;

class MenuSceneTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        mm = GameInfo::MainMenu;
        ASSERT_NE(mm, nullptr);
        ASSERT_NE(mm->SSC, nullptr);
        ASSERT_NE(mm->SubM, nullptr);
        ASSERT_NE(mm->Arrow, nullptr);
        // The one-time gem booster hint (it takes the first start tap) has been seen.
        SavedKeys::Write(SavedKeys::GemBoosterPOPAfter, 1);
        Seconds(1); // the menu has slid in
    }
    // A finger down and up on the named menu object, as the menu camera shows it.
    void MenuTap(const std::string& name) {
        engine::GameObject* btn = engine::GameObject::Find(name);
        ASSERT_NE(btn, nullptr) << name << " is not shown";
        MenuTapAt(btn);
    }
    void MenuTapAt(engine::GameObject* btn) {
        const engine::Vector3 s = mm->MenuCam->WorldToScreenPoint(btn->transform()->position());
        feed.TouchDown(0, {s.x, s.y});
        Frames(1);
        feed.TouchUp(0, {s.x, s.y});
        Frames(2);
    }
    void SetTotals(int souls, int gems) {
        SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(souls));
        SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(gems));
        mm->SSC->UpdateCurrentStats();
    }
    int StoredSouls() const { return SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(); }
    // Boost lists open from boost level 2; the player's level offers the boosts up to it.
    void UnlockBoosts(int level) {
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(level));
        mm->LC->UpdateLevel();
        mm->LC->Boostlevel = 2;
        // The shown character fills three slots, with a power of its own no build below uses.
        Character& c = mm->CR->CharacterData[(std::size_t)mm->CR->ActiveChar];
        c.BoostSlots = 3;
        c.BoostPower = P::MagnetBoost;
        mm->UpdateBoostBuild();
    }
    void EndRun() {
        sc->DeactivateSession(false);
        Frames(2);
    }
    Menu_MainSc* mm = nullptr;
};

TEST_F(MenuSceneTest, TappingTheStartButtonStartsARunThroughTheMenu) {
    EXPECT_EQ(mm->MenuStatus, 0);
    EXPECT_NE(mm->SceneMesh, nullptr) << "the altar scenery is built";
    MenuTap(SceneNames::StartBtn);
    Seconds(1.5f);
    EXPECT_TRUE(GameInfo::SessionInProgress);
    EXPECT_EQ(mm->runStarts, 1);
    EXPECT_FALSE(mm->BuyBoostlock);
    EXPECT_FALSE(mm->MenuCam->enabled()) << "the menu camera is off during the run";
    Seconds(2.5f);
    EXPECT_EQ(mm->SceneMesh, nullptr) << "the scenery goes 2 s into the run";
}

TEST_F(MenuSceneTest, ABuildTheTotalsDoNotCoverIsRefusedAndNothingIsPaid) {
    UnlockBoosts(8); // the gem-priced boosts are offered too
    struct Case {
        const char* what;
        int souls, gems;
        P slot1, slot2;
        const char* shown; // the start button's first price row
    };
    const Case cases[] = {
        {"souls one short", 1049, 5, P::ShieldBoost, P::ScoreBonus, "-1,050"}, // 750 + 300
        {"gems one short", 5000, 1, P::InviRunBoost, P::None, "-2"},           // 2 gems
        {"souls short, gems enough", 299, 9, P::ScoreBonus, P::InviRunBoost, "-300"},
    };
    for (const Case& k : cases) {
        SetTotals(k.souls, k.gems);
        cc->ActiveBoostPowers[1] = k.slot1;
        cc->ActiveBoostPowers[2] = k.slot2;
        cc->ActiveBoostPowers[3] = P::None;
        mm->UpdateBoostBuild();
        Seconds(1.2f);
        EXPECT_EQ(mm->Arrow->GetTrgTex(), Menu_StartArrowSc::LookShort) << k.what;
        EXPECT_EQ(mm->Arrow->PriceText(k.slot1 == P::InviRunBoost ? 2 : 0), k.shown) << k.what;
        MenuTap(SceneNames::StartBtn);
        Seconds(1.5f);
        EXPECT_FALSE(GameInfo::SessionInProgress) << k.what;
        EXPECT_EQ(mm->SSC->Cur_Souls.GetValue(), k.souls) << k.what;
        EXPECT_EQ(mm->SSC->Cur_Gems.GetValue(), k.gems) << k.what;
        EXPECT_EQ(StoredSouls(), k.souls) << k.what;
        EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), k.gems) << k.what;
        EXPECT_EQ(mm->runStarts, 0) << k.what;
        EXPECT_FALSE(mm->BuyBoostlock) << k.what;
    }
}

TEST_F(MenuSceneTest, APaidBuildIsSavedAtOnceCompactedAndHandedToTheRun) {
    UnlockBoosts(5);
    SetTotals(1500, 5);
    cc->ActiveBoostPowers[1] = P::None;
    cc->ActiveBoostPowers[2] = P::ShieldBoost;
    cc->ActiveBoostPowers[3] = P::ScoreBonus;
    mm->DI->UpdateIndi(3);
    Seconds(1.2f); // the start button takes no tap while its look fades to "ready"
    EXPECT_EQ(mm->Arrow->GetTrgTex(), Menu_StartArrowSc::LookReady);
    // Souls and booster gems show as two rows of negative amounts.
    EXPECT_EQ(mm->Arrow->PriceText(0), "-1,050");
    EXPECT_EQ(mm->Arrow->PriceText(2), "-3");
    EXPECT_FLOAT_EQ(mm->Arrow->PriceElements[0]->localPosition().z, -0.021992f);
    EXPECT_FLOAT_EQ(mm->Arrow->PriceElements[2]->localPosition().z, -0.05607f);
    MenuTap(SceneNames::StartBtn);
    EXPECT_EQ(StoredSouls(), 450) << "paid and saved before the run starts";
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 2);
    EXPECT_EQ(cc->ActiveBoostPowers[1], P::ShieldBoost);
    EXPECT_EQ(cc->ActiveBoostPowers[2], P::ScoreBonus);
    EXPECT_EQ(cc->ActiveBoostPowers[3], P::None);
    Seconds(1.5f);
    EXPECT_TRUE(GameInfo::SessionInProgress);
    EXPECT_EQ(cc->ActiveBoostLevel, 3);
    EXPECT_EQ(mm->boostSoulsSpent, 1050);
}

TEST_F(MenuSceneTest, AfterARunTheStartButtonStepsThroughLevelUpAndScoreScreensBeforeTheMenu) {
    MenuTap(SceneNames::StartBtn);
    Seconds(1.5f);
    ASSERT_TRUE(GameInfo::SessionInProgress);
    mm->LastCharacterLevel = mm->LC->PlayerLevel() - 1; // as if the run levelled up
    EndRun();
    EXPECT_EQ(mm->MenuStatus, 2);
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::LevelUpMenu);
    Seconds(2.3f); // the button turns to its after-run look after 1 s, and takes taps once it has
    // The level-up screen asks for the new level's pop-up; it is closed with its own button.
    if (auto* pop = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl))
        if (pop->PopUpActive && pop->pop_btn) {
            MenuTapAt(pop->pop_btn->gameObject());
            Seconds(1);
        }
    MenuTap(SceneNames::StartBtn);
    EXPECT_EQ(mm->MenuStatus, 1);
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::ScoreMenu);
    MenuTap(SceneNames::StartBtn);
    EXPECT_EQ(mm->MenuStatus, 0);

    // A run without a level-up goes straight to the score screen, which takes no tap in its
    // first second; a later tap returns to the menu and resets the resurrection count.
    Seconds(1.2f);
    MenuTap(SceneNames::StartBtn);
    Seconds(1.5f);
    ASSERT_TRUE(GameInfo::SessionInProgress);
    GameInfo::RVRessurectCount = 2;
    EndRun();
    EXPECT_EQ(mm->MenuStatus, 1);
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::ScoreMenu);
    Seconds(0.5f);
    MenuTap(SceneNames::StartBtn);
    EXPECT_EQ(mm->MenuStatus, 1);
    Seconds(2.0f);
    MenuTap(SceneNames::StartBtn);
    EXPECT_EQ(mm->MenuStatus, 0);
    EXPECT_EQ(mm->SubM->ActiveMenu, 0);
    EXPECT_EQ(GameInfo::RVRessurectCount, 0);
    EXPECT_FALSE(GameInfo::SessionInProgress);
}

TEST_F(MenuSceneTest, SlotButtonsOpenToggleAndFillTheBoostList) {
    // Boost level 1: a slot opens nothing.
    MenuTap(SceneNames::BoostBtnPrefix + std::string("1"));
    EXPECT_EQ(mm->SubM->ActiveMenu, 0);

    UnlockBoosts(5);
    SetTotals(5000, 0);
    Seconds(0.3f);
    MenuTap(SceneNames::BoostBtnPrefix + std::string("1"));
    ASSERT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::BoostList);
    EXPECT_EQ(mm->SubM->LastTrgSlot, 1);
    const std::size_t rows = mm->SubM->TempArray.size();
    EXPECT_EQ(rows, mm->BD->GetAvailableBoost(5).size() - 1) << "one row per boost, none for 'no boost'";
    // Each row shows its price in its own currency only.
    for (std::size_t i = 0; i < rows; ++i) {
        const bool gems = mm->SubM->ActiveBoostarray[i + 1].GemPrice;
        engine::Transform* row = mm->SubM->TempArray[i];
        EXPECT_EQ(row->Find(SceneNames::GemIcon)->gameObject()->activeSelf(), gems) << i;
        EXPECT_EQ(row->Find("SoulIcon_2")->gameObject()->activeSelf(), !gems) << i;
    }
    MenuTap(SceneNames::BoostBtnPrefix + std::string("2")); // another slot: the target moves, the rows stay
    EXPECT_EQ(mm->SubM->LastTrgSlot, 2);
    EXPECT_EQ(mm->SubM->TempArray.size(), rows);
    MenuTap(SceneNames::BoostBtnPrefix + std::string("2")); // the same slot again: closed
    EXPECT_EQ(mm->SubM->ActiveMenu, 0);
    EXPECT_TRUE(mm->SubM->TempArray.empty());

    // Choosing a row puts its boost into the open slot and closes the list.
    MenuTap(SceneNames::BoostBtnPrefix + std::string("1"));
    ASSERT_FALSE(mm->SubM->BtnsArray.empty());
    const P first = mm->SubM->ActiveBoostarray[1].BoostPower;
    MenuTapAt(mm->SubM->BtnsArray[0]->gameObject());
    EXPECT_EQ(cc->ActiveBoostPowers[1], first);
    EXPECT_EQ(mm->SubM->ActiveMenu, 0);

    // The same boost from slot 2's list changes nothing: it is active in slot 1.
    MenuTap(SceneNames::BoostBtnPrefix + std::string("2"));
    MenuTapAt(mm->SubM->BtnsArray[0]->gameObject());
    EXPECT_EQ(cc->ActiveBoostPowers[2], P::None);
    EXPECT_EQ(cc->ActiveBoostPowers[1], first);
    MenuTap(SceneNames::BoostBtnPrefix + std::string("2"));

    // Slot 1's own boost from its list empties the slot and keeps the list open.
    MenuTap(SceneNames::BoostBtnPrefix + std::string("1"));
    MenuTapAt(mm->SubM->BtnsArray[0]->gameObject());
    EXPECT_EQ(cc->ActiveBoostPowers[1], P::None);
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::BoostList);
}

TEST_F(MenuSceneTest, ACharacterIsSoldOnlyForEnoughSoulsAndTheSaleIsOnDiskAtOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "veldaro_menu_shop_test";
    std::filesystem::remove_all(dir);
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
    Core_CharacteReaderSc* cr = mm->CR;
    ASSERT_NE(cr, nullptr);
    ASSERT_GE(cr->CharacterData.size(), 2u);
    Character& c = cr->CharacterData[1];
    c.Free = false;
    c.Bought = false;
    c.Price = 500;
    c.PriceType = CharacterPriceType::Souls;
    SetTotals(499, 40);
    MenuTap(SceneNames::CharacterNextBtn);
    for (int i = 0; i < 600 && (cr->Lock || cr->ActiveChar != 1); ++i)
        Frames(1); // the character change fades out and in
    ASSERT_EQ(cr->ActiveChar, 1);
    Seconds(1.2f);
    EXPECT_EQ(mm->Arrow->GetTrgTex(), Menu_StartArrowSc::LookLocked)
        << "the price shows instead of the build";

    MenuTap(SceneNames::StartBtn); // one soul short
    Seconds(0.5f);
    EXPECT_FALSE(c.Bought);
    EXPECT_EQ(mm->SSC->Cur_Souls.GetValue(), 499);
    EXPECT_FALSE(GameInfo::SessionInProgress);

    // A damaged entry is not sold, whatever the totals.
    SetTotals(100000, 40);
    c.ForSale = false;
    MenuTap(SceneNames::StartBtn);
    Seconds(0.5f);
    EXPECT_FALSE(c.Bought);
    EXPECT_EQ(mm->SSC->Cur_Souls.GetValue(), 100000);

    c.ForSale = true;
    SetTotals(500, 40);
    MenuTap(SceneNames::StartBtn);
    EXPECT_TRUE(c.Bought);
    EXPECT_EQ(mm->SSC->Cur_Souls.GetValue(), 0);
    EXPECT_FALSE(GameInfo::SessionInProgress) << "buying starts no run";
    // Another store reading the same folder sees the purchase and the payment.
    engine::FilePreferences disk(dir);
    EXPECT_EQ(disk.GetInt("Char_" + c.Name, 0), 1);
    // The purchase was reported to analytics, whose file in the folder is written on a thread.
    if (AnalyticsSc* analytics = SdkAnalyticsService::Sdk()) analytics->Flush();
    std::filesystem::remove_all(dir);
}

namespace {
struct CountingAds : IAdService {
    int* interstitials;
    explicit CountingAds(int* n) : interstitials(n) {}
    const char* Name() const override { return "Fake"; }
    const AdServiceStats& Stats() const override { return stats; }
    AdServiceStats stats;
    void Initialize() override {}
    AdTask TryShowBanner() override { return AdAnswer(true); }
    void HideBanner() override {}
    AdTask TryShowInterstitial(std::function<void()>) override {
        ++*interstitials;
        return AdAnswer(true);
    }
    AdTask TryShowRewardedAd(std::function<void(bool)>) override { return AdAnswer(false); }
};
} // namespace

TEST_F(MenuSceneTest, CommercialsAfterRunsShowOnTheFirstFourthSeventhCallOnceTheIntroIsDone) {
    int shown = 0;
    auto* ads = engine::GameObject::FindComponent<AdvertisementsController>(SceneNames::InAppControl);
    ASSERT_NE(ads, nullptr);
    ads->adServices.clear();
    ads->adServices.push_back(std::make_unique<CountingAds>(&shown));
    mm->Awake(); // finds the front
    SavedKeys::Write(SavedKeys::LifetimeInterstitials, 0);
    SavedKeys::Write(SavedKeys::InroDone, 1);
    std::vector<int> after;
    for (int i = 0; i < 7; ++i) {
        mm->CallCommercial(0, 0);
        after.push_back(shown);
    }
    EXPECT_EQ(after, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
    SavedKeys::Write(SavedKeys::InroDone, 0);
    mm->CallCommercial(0, 0);
    mm->CallCommercial(0, 0);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::LifetimeInterstitials), 9);
}

TEST_F(MenuSceneTest, TheMenuBotFillsASlotItCanPayForAndStartsTheRunByTaps) {
    UnlockBoosts(5);
    SetTotals(450, 0);
    Seconds(0.5f);
    MenuBot::Settings spender;
    spender.saveForCharacters = false;
    MenuBot bot(spender);
    for (int i = 0; i < 600 && !GameInfo::SessionInProgress; ++i) {
        bot.Frame(feed, engine::Time::time());
        Frames(1);
    }
    ASSERT_TRUE(GameInfo::SessionInProgress);
    EXPECT_GE(bot.taps(), 3) << "slot, row, start";
    EXPECT_EQ(mm->boostSoulsSpent + mm->SSC->Cur_Souls.GetValue(), 450);
    EXPECT_GT(mm->boostSoulsSpent, 0);
    EXPECT_LE(mm->boostSoulsSpent, 450);
}

// A saving player: no boosts while the next character is out of reach, the character bought as soon
// as the souls cover it, and the run started with it.
TEST_F(MenuSceneTest, TheMenuBotSavesForTheNextCharacterAndBuysItBeforeAnyBoost) {
    UnlockBoosts(5);
    Core_CharacteReaderSc* cr = mm->CR;
    ASSERT_GE(cr->CharacterData.size(), 2u);
    Character& next = cr->CharacterData[1];
    next.Free = false;
    next.Bought = false;
    next.ForSale = true;
    next.Price = 2000;
    next.PriceType = CharacterPriceType::Souls;
    for (std::size_t i = 2; i < cr->CharacterData.size(); ++i)
        cr->CharacterData[i].ForSale = false; // nothing further to save for
    // No objective of the level asks for boosts (one that did would have the bot spend).
    ChallengeController* challenges = ChallengeController::Instance();
    ASSERT_NE(challenges->challenge(), nullptr);
    for (const auto& t : challenges->challenge()->tasks)
        if (t && t->type == MainTask::TASK_SPEND_SOUL) t->isCompleted = true;
    SetTotals(1900, 0);
    Seconds(0.5f);
    MenuBot bot;
    for (int i = 0; i < 600 && !GameInfo::SessionInProgress; ++i) {
        bot.Frame(feed, engine::Time::time());
        Frames(1);
    }
    ASSERT_TRUE(GameInfo::SessionInProgress);
    EXPECT_EQ(mm->boostSoulsSpent, 0) << "souls kept for the character";
    EXPECT_FALSE(next.Bought);
    EndRun();
    mm->LC->Boostlevel = 2; // the menu's rebuild counted the level's rewards again

    SetTotals(2450, 0); // the character now, then a boost from what is left
    for (int i = 0; i < 1800 && !GameInfo::SessionInProgress; ++i) {
        bot.Frame(feed, engine::Time::time());
        Frames(1);
    }
    ASSERT_TRUE(GameInfo::SessionInProgress);
    EXPECT_TRUE(next.Bought);
    EXPECT_EQ(cr->ActiveChar, 1) << "the run is played with the new character";
    EXPECT_EQ(mm->characterSoulsSpent, 2000);
    EXPECT_GT(mm->boostSoulsSpent, 0);
    EXPECT_EQ(mm->SSC->Cur_Souls.GetValue() + mm->boostSoulsSpent, 450);
}

// The figure on the altar shows its face to the menu's view, and turns back to the run's heading
// once the run starts.
TEST_F(MenuSceneTest, TheCharacterFacesTheMenuCameraAndTurnsToTheRunAtItsStart) {
    engine::Transform* pivot = engine::GameObject::Find(SceneNames::CharacterPivot)->transform();
    const auto facing = [&] {
        engine::Vector3 to = GameInfo::MainCamera->transform()->position() - pivot->position();
        to.y = 0;
        engine::Vector3 face = pivot->forward() * -1.0f; // the models sit turned round on the pivot
        face.y = 0;
        return engine::Vector3::Dot(face.normalized(), to.normalized());
    };
    Seconds(1);
    EXPECT_GT(facing(), 0.95f);
    MenuTap(SceneNames::StartBtn);
    Seconds(2.5f);
    ASSERT_TRUE(GameInfo::SessionInProgress);
    const float body =
        engine::GameObject::Find(SceneNames::CharacterSubController)->transform()->eulerAngles().y;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(pivot->eulerAngles().y, body), 0, 2);
}

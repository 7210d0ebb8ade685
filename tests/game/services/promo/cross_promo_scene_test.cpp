// Cross-promotion in the game scene: the online sibling's pop-up finds the game and pays its 5
// gems once, the children's title pays 2 gems once, the locked character's pop-up opens the
// sibling's store page, the menu button hides once the reward is collected, and the promotional
// character unlocks from the menu (never during a run) once its game is installed.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/GameInfo.h"
#include "game/fx/MenuSoulParticleFx.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/Notification.h"
#include "game/services/promo/CountryTest.h"
#include "game/services/promo/CrossPromoBtn.h"
#include "game/services/promo/CrossPromoKidsSc.h"
#include "game/services/promo/CrossPromoMultiplayerSc.h"
#include "game/services/promo/CrossPromoSc.h"
#include "game/services/promo/PromotionConfig.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameSceneFixture.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Adds to the game scene a private applications folder, where a test "installs" a game by writing
// a file, and a URL opener whose requests are read back through Opened(). Tests run the scene
// clock with Seconds and Frames, because the pop-ups and the menu notice an install by looking
// again over time.
class CrossPromoScene : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Needs the scene's Notification, so it comes after the base SetUp. From here on the
        // install check looks in the temporary folder and not in the machine's own ones.
        Notification::Instance()->UseApplicationFolders({apps.path()});
        engine::UrlOpener::UseDesktop(false);
        engine::UrlOpener::ClearOpened();
        pc = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
        ssc = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
        ASSERT_NE(pc, nullptr);
        ASSERT_NE(ssc, nullptr);
    }
    void TearDown() override {
        engine::UrlOpener::ClearOpened();
        GameSceneFixture::TearDown();
    }

    // Plays the player installing a game, also in the middle of a test. The file name must be the
    // package id plus .desktop, and Type=Application is what makes the entry count.
    void Install(const std::string& id) {
        std::ofstream(apps.path() / (id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << id << "\n";
    }
    // Calls up pop-up n and gives it half a second to appear, then returns its component. A wrong
    // index is only recorded as a failure and the result can be null, so callers assert on it
    // before use.
    template <class T> T* Open(int n) {
        pc->CallPopUp(n);
        Seconds(0.5f);
        EXPECT_EQ(pc->ShownIndex(), n);
        return pc->pop_activeTr ? pc->pop_activeTr->GetComponentInChildren<T>() : nullptr;
    }
    // Sets the button's flag directly and lets one frame handle it. Visibility is bypassed, which
    // lets tests press a hidden button and prove that the pop-up itself refuses. A failed range
    // check leaves only this helper, not the calling test.
    void Press(PopUpComponent* p, std::size_t i) {
        ASSERT_LT(i, p->Btns.size());
        p->Btns[i]->Active = true;
        Frames(1);
    }
    // Looks at the button's own active flag, so a hidden parent would not show up here.
    static bool Shown(const PopUpComponent* p, std::size_t i) {
        return p->Btns[i]->gameObject()->activeSelf();
    }
    int Gems() const { return ssc->Cur_Gems.GetValue(); }
    static std::string Text(const char* key) { return LocalizationController::GetStr(key); }

    TempFolder apps;
    PromotionConfig config = PromotionConfig::Load();
    PopUpControlSc* pc = nullptr;
    Core_SesStatControlSc* ssc = nullptr;
};

TEST_F(CrossPromoScene, TheOnlineSiblingIsFoundAndItsFiveGemsArePaidOnce) {
    const std::string& id = config.onlineApp.Package;
    auto* btn = engine::GameObject::FindIncludingInactive("CrossPromoCorner")->GetComponent<CrossPromoBtn>();
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->shown) << "the menu advertises the sibling while its reward waits";

    CrossPromoMultiplayerSc* pop = Open<CrossPromoMultiplayerSc>(32);
    ASSERT_NE(pop, nullptr);
    // Whatever its name suggests, this key counts showings of the online sibling's pop-up: 1 here
    // and 2 at the end of the test.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ShowPromoKidsTimes), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PromoFO), 1);
    EXPECT_FALSE(pop->rewardLine->activeSelf()) << "the reward line waits for the second showing";
    EXPECT_EQ(pop->statusText->text, Text("GAME_NOT_FOUND"));
    // Button 1 leads to the store and button 2 collects; only one of them is visible at a time,
    // depending on whether the game was found.
    EXPECT_TRUE(Shown(pop, 1));
    EXPECT_FALSE(Shown(pop, 2));
    Press(pop, 2); // collect is hidden: nothing to collect yet
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PromoCollected(id)), 0);

    Press(pop, 1);
    EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{config.onlineApp.StorePage});
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PromoStoreOpened(id)), 1);
    EXPECT_EQ(pop->statusText->text, Text("SEARCHING_GAME"));
    EXPECT_EQ(pc->ShownIndex(), 32) << "the pop-up waits for the player to come back";

    Install(id);
    // The pop-up stays open and looks for the entry again by itself; a little over a second covers
    // the next look.
    Seconds(1.1f);
    EXPECT_EQ(pop->statusText->text, Text("INSTALLED"));
    EXPECT_FALSE(Shown(pop, 1));
    EXPECT_TRUE(Shown(pop, 2));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::KqoisInstalled), 1);

    const int gems = Gems();
    // Counted beforehand because the scene may already hold such effects; collecting has to add
    // exactly three.
    const auto bursts = engine::Object::FindObjectsOfType<MenuSoulParticleFx>().size();
    Press(pop, 2);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), gems + 5) << "saved with the reward";
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PromoCollected(id)), 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<MenuSoulParticleFx>().size(), bursts + 3);
    // Collecting also closes the pop-up, and a shown index of -1 means that none is open. The menu
    // button takes the same wait to notice the saved reward and hide.
    Seconds(1.2f);
    EXPECT_EQ(pc->ShownIndex(), -1);
    EXPECT_FALSE(btn->shown);
    EXPECT_FALSE(btn->Btn->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(btn->BackMesh->localPosition().z, CrossPromoBtn::HiddenBackZ);

    // Shown again (the button is gone, but the pop-up may still be asked for): installed for good,
    // and nothing more to collect.
    fs::remove(apps.path() / (id + ".desktop"));
    pop = Open<CrossPromoMultiplayerSc>(32);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->rewardLine->activeSelf());
    EXPECT_EQ(pop->statusText->text, Text("INSTALLED"));
    // Pressing collect again must leave the gems at the first total, since the collected key for
    // this package is already set.
    Press(pop, 2);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ShowPromoKidsTimes), 2);
}

TEST_F(CrossPromoScene, TheMenuBadgeFollowsTheCountryCheckAndItsPlateComesBack) {
    auto* btn = engine::GameObject::FindIncludingInactive("CrossPromoCorner")->GetComponent<CrossPromoBtn>();
    auto* country = engine::GameObject::FindComponent<CountryTest>(SceneNames::MenuControl);
    ASSERT_NE(btn, nullptr);
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::CountryTest), 1);
    // Remembered before anything is hidden, so the return is compared with the plate's own resting
    // depth and not with a constant.
    const float rest = btn->BackMesh->localPosition().z;
    ASSERT_TRUE(btn->shown);
    // Flipping the flag stands in for a different answer from the country check. The button picks
    // it up on its own within the wait, in both directions.
    country->isCountryAwailable = false;
    Seconds(1.1f);
    EXPECT_FALSE(btn->Btn->gameObject()->activeSelf());
    EXPECT_FALSE(btn->Particles->isPlaying());
    EXPECT_FLOAT_EQ(btn->BackMesh->localPosition().z, CrossPromoBtn::HiddenBackZ);
    country->isCountryAwailable = true;
    Seconds(1.1f);
    EXPECT_TRUE(btn->Btn->gameObject()->activeSelf());
    EXPECT_TRUE(btn->Particles->isPlaying());
    EXPECT_TRUE(btn->Anim->isPlaying());
    EXPECT_FLOAT_EQ(btn->BackMesh->localPosition().z, rest);
}

TEST_F(CrossPromoScene, TheChildrensTitleIsPaidFirstThenPaysTwoGemsOnce) {
    CrossPromoKidsSc* pop = Open<CrossPromoKidsSc>(33);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->paidVariant->activeSelf());
    EXPECT_FALSE(pop->rewardVariant->activeSelf());
    // Button 0 closes without visiting the store. This first showing is what moves the pop-up on
    // to its reward variant the next time.
    Press(pop, 0);
    Seconds(0.5f);
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());

    const int gems = Gems();
    pop = Open<CrossPromoKidsSc>(33);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->rewardVariant->activeSelf());
    EXPECT_FALSE(pop->paidVariant->activeSelf());
    Press(pop, 1);
    EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{config.kidsApp.StorePage});
    EXPECT_EQ(Gems(), gems + 2);
    // This key is built from the title, unlike the online sibling's keys, which are built from the
    // package id.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PromoKidsOpened(config.kidsAppTitle)), 1);
    Seconds(1.0f);
    ASSERT_EQ(pc->ShownIndex(), 11) << "the gems received pop-up follows";
    ASSERT_NE(pc->pop_Text2, nullptr);
    EXPECT_EQ(pc->pop_Text2->text, "2 " + Text("GEMS_ID_IN_RECIVE_POPUP"));
    // The gems pop-up has to be gone before the next Open, which expects its own pop-up to be the
    // one shown.
    Seconds(4.0f); // it closes by itself

    pop = Open<CrossPromoKidsSc>(33);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->paidVariant->activeSelf()) << "once visited, the title is only advertised";
    // The same button still works on the paid variant, but it must neither add gems nor bring up
    // pop-up 11 again.
    Press(pop, 1);
    Seconds(1.0f);
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_NE(pc->ShownIndex(), 11);
}

TEST_F(CrossPromoScene, TheLockedCharactersPopUpOpensTheSiblingsStorePageAndCloses) {
    CrossPromoSc* pop = Open<CrossPromoSc>(23);
    ASSERT_NE(pop, nullptr);
    Press(pop, 0);
    Seconds(0.5f);
    EXPECT_EQ(pc->ShownIndex(), -1);
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
    pop = Open<CrossPromoSc>(23);
    ASSERT_NE(pop, nullptr);
    // Unlike the online sibling's pop-up, which stays open to wait for the install, this one
    // closes as soon as the store page is requested.
    Press(pop, 1);
    Seconds(0.5f);
    EXPECT_EQ(pc->ShownIndex(), -1);
    EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{config.characterApp.StorePage});
}

TEST_F(CrossPromoScene, ThePromotionalCharacterUnlocksInTheMenuOnceItsGameIsInstalled) {
    auto* menu = engine::GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl);
    auto* reader = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(reader, nullptr);
    const int index = RosterIndexOf(reader->CharacterData, Menu_MainSc::PromoCharacterName);
    // Must hold before the cast below: a negative index turned into size_t would read far past the
    // roster.
    ASSERT_GE(index, 0);
    const Character& c = reader->CharacterData[(std::size_t)index];
    // Time for the repeating check to run with nothing installed: the character stays locked and
    // the check stays scheduled.
    Seconds(4);
    EXPECT_FALSE(Core_CharacteReaderSc::IsOwned(c));
    EXPECT_TRUE(menu->IsInvoking("CheckCrosSPromo"));
    Install(config.characterApp.Package);
    // Long enough for the next repeat of the check to find the new entry.
    Seconds(3.1f);
    EXPECT_TRUE(Core_CharacteReaderSc::IsOwned(c));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Ch17), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Ch18), 1);
    EXPECT_FALSE(menu->IsInvoking("CheckCrosSPromo")) << "the check ends with the unlock";
}

TEST_F(CrossPromoScene, ThePromotionalCheckWaitsOutARunAndAllocatesNothingOnceWarm) {
    auto* menu = engine::GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl);
    auto* reader = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    const int index = RosterIndexOf(reader->CharacterData, Menu_MainSc::PromoCharacterName);
    ASSERT_GE(index, 0);
    const Character& c = reader->CharacterData[(std::size_t)index];
    Seconds(4);
    menu->CheckCrosSPromo(); // warm: the roster index and the entry paths are looked up once
    if (testsupport::AllocationCounter::available()) {
        // Counts from its construction, so it is created right before the call and read right
        // after it.
        testsupport::AllocationCounter counter;
        menu->CheckCrosSPromo();
        EXPECT_EQ(counter.count(), 0u) << "a menu check that finds nothing";
    }
    StartRun();
    // The game is in place before the checks that follow, so a character that stays locked is held
    // back by the run and not by a missing entry.
    Install(config.characterApp.Package);
    if (testsupport::AllocationCounter::available()) {
        testsupport::AllocationCounter counter;
        menu->CheckCrosSPromo();
        EXPECT_EQ(counter.count(), 0u) << "a check during a run";
    }
    // More than twice the 3.1 seconds that are enough for the unlock in the menu.
    Seconds(7);
    EXPECT_FALSE(Core_CharacteReaderSc::IsOwned(c)) << "nothing is unlocked while a run is on";
    // The check is still scheduled, so waiting out a run does not end it the way an unlock does.
    EXPECT_TRUE(menu->IsInvoking("CheckCrosSPromo"));
}

} // namespace

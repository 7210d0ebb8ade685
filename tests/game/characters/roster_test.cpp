// The roster: damaged entries never sell for free, and the shipped roster with its models, clips
// and pictures is whole.
#include "game/characters/Core_CharacteReaderSc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/data/SceneData.h"
#include "engine/render/Texture.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/utils/SceneNames.h"

namespace {

// Fills the four fields the roster rules look at and leaves the rest at the defaults of Character.
// A test that needs another damaged field, such as BoostSlots, sets it afterwards on the returned
// entry.
Character Entry(const char* name, int price, CharacterPriceType kind, bool free = false) {
    Character c;
    c.Name = name;
    c.Price = price;
    c.PriceType = kind;
    c.Free = free;
    return c;
}

// Looks for a fragment in the message of the logged entries, so a test pins the telling words and
// not the whole line. A hit can come from anything logged since the last Clear, which is why the
// fixture clears the log first.
bool LogHas(const std::string& text) {
    for (const auto& e : engine::Log::Entries())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

// Gives the roster tests a live scene to load templates into and a log that starts empty. The
// empty start matters twice: LogHas must not match a line left by an earlier test, and the shipped
// roster is required to load without logging anything.
class RosterData : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        // Echo is a global switch of the log and these tests provoke errors on purpose, so it is
        // turned off here and back on in TearDown for the tests that follow.
        engine::Log::SetEcho(false);
        scene.SetActive();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
    engine::Scene scene;
};

} // namespace

TEST(SanitizeRoster, DamagedPricesAndNamesNeverSellForFree) {
    // One damaged or sound entry with the sale state and price it must have after SanitizeRoster.
    // The text in what is printed on failure, as the loop gives no other hint of the row.
    struct Case {
        const char* what;
        Character entry;
        bool forSale;
        int price;
    };
    // A value outside the price types used here, made by a cast because damaged data can carry
    // such a number.
    const auto kind7 = static_cast<CharacterPriceType>(7);
    // Rows that cannot be sold end with both ForSale false and a price of INT_MAX, so a comparison
    // with a smaller purse fails too. Free and promotion entries skip the price check and keep
    // what they had: the free one comes out still at -1, the promotion at 0.
    const Case cases[] = {
        {"a sound soul price", Entry("A", 500, CharacterPriceType::Souls), true, 500},
        {"a sound gem price", Entry("A", 40, CharacterPriceType::Gems), true, 40},
        {"price left out", Entry("A", -1, CharacterPriceType::Souls), false, INT_MAX},
        {"zero gems", Entry("A", 0, CharacterPriceType::Gems), false, INT_MAX},
        {"negative souls", Entry("A", -300, CharacterPriceType::Souls), false, INT_MAX},
        {"unknown price type", Entry("A", 100, kind7), false, INT_MAX},
        {"free needs no price", Entry("A", -1, CharacterPriceType::Souls, true), true, -1},
        {"promotion needs no price", Entry("A", 0, CharacterPriceType::Promo), true, 0},
        {"no name", Entry("", 100, CharacterPriceType::Souls), false, INT_MAX},
    };
    for (const Case& c : cases) {
        std::vector<Character> roster{c.entry};
        const auto repairs = SanitizeRoster(roster);
        EXPECT_EQ(roster[0].ForSale, c.forSale) << c.what;
        EXPECT_EQ(roster[0].Price, c.price) << c.what;
        // In this table the entries that need a repair are exactly those that lose their sale, so
        // one flag serves for both. That is no general rule: an out-of-range BoostSlots is
        // repaired while the entry stays for sale.
        EXPECT_EQ(repairs.empty(), c.forSale) << c.what << ": every repair is reported";
        EXPECT_NE(roster[0].PriceType, kind7) << c.what;
    }
}

TEST(SanitizeRoster, ARepeatedNameGetsAKeyOfItsOwnAndOtherValuesAreKeptInRange) {
    // Both entries are sound on their own, so the second can lose its sale just for repeating the
    // name. The first one in the list keeps its name and stays for sale.
    std::vector<Character> roster{Entry("Wolf", 100, CharacterPriceType::Souls),
                                  Entry("Wolf", 100, CharacterPriceType::Souls)};
    roster[1].BoostPower = static_cast<BoostPower>(42);
    // Slots are held to the range 0 to 3: the 9 here comes back as 3, and the -2 given to the
    // first entry as 0.
    roster[1].BoostSlots = 9;
    // NaN compares unequal to everything, itself included, so the exact check against 1.0f below
    // also proves that it was replaced.
    roster[1].FxScale = NAN;
    roster[0].BoostSlots = -2;
    SanitizeRoster(roster);
    EXPECT_TRUE(roster[0].ForSale);
    EXPECT_FALSE(roster[1].ForSale) << "it would be owned with the first one's key";
    EXPECT_NE(roster[1].Name, "Wolf");
    EXPECT_EQ(roster[1].BoostPower, BoostPower::None);
    EXPECT_EQ(roster[1].BoostSlots, 3);
    EXPECT_EQ(roster[0].BoostSlots, 0);
    EXPECT_EQ(roster[1].FxScale, 1.0f);
}

TEST_F(RosterData, AWrongValueInTheTemplateIsLoggedAndTheEntryIsNotForSale) {
    // A is complete, B has a string where a number belongs, and C misspells the key Price. The
    // damage goes in as JSON so that it passes through the template loader and the reader, not
    // just through SanitizeRoster.
    const auto doc = engine::Json::parse(R"({"name": "CharacterManifest", "components": [
        {"type": "CharacterManifestSc", "fields": {"GameCharacters": [
            {"Name": "A", "Price": 100, "PriceType": 1},
            {"Name": "B", "Price": "cheap"},
            {"Name": "C", "Prize": 100}]}}]})");
    const std::vector<Character> roster = ReadRoster(engine::data::LoadTemplateJson(scene, doc, "test"));
    // Damaged entries stay in the list in their place, so indexes keep matching the content. The
    // test stops here on a wrong size, because the lines below index the vector.
    ASSERT_EQ(roster.size(), 3u);
    EXPECT_TRUE(roster[0].ForSale);
    EXPECT_FALSE(roster[1].ForSale);
    EXPECT_FALSE(roster[2].ForSale) << "a misspelt key leaves the price out";
    EXPECT_TRUE(LogHas("unknown key 'Prize'"));
    // The string is not turned into a number, so B reaches the price check without a price and is
    // reported as missing one. The entry number in the message counts from zero.
    EXPECT_TRUE(LogHas("entry 1 'B': price missing"));
}

TEST_F(RosterData, AMissingRosterIsAnEmptyOneAndLogged) {
    // A null object is accepted and gives an empty list, so a caller can loop over the result
    // without a check of its own.
    EXPECT_TRUE(ReadRoster(nullptr).empty());
    EXPECT_TRUE(LogHas("CharacterManifest: no roster"));
}

// ---------------------------------------------------------------- the shipped roster

namespace {

// Anchor bones the effects look for: the character's chest and hands, one beast scheme's three.
const std::vector<std::string> kCharacterAnchors{"Base HumanSpine4", "Base HumanLDigit11",
                                                 "Base HumanRDigit11"};
// Each row is one scheme and its index serves as the kind of beast. A model matches a row when it
// has all three bones. As the rig test lets a scheme be used once, these seven rows cover seven
// beasts, and an eighth needs a row of its own.
const std::vector<std::vector<std::string>> kBeastAnchors{
    {"DogSpine3", "DogLLegDigit01", "DogRLegDigit01"},
    {"PantherSpine3", "PantherLLegDigit01", "PantherRLegDigit01"},
    {"Horse001Spine3", "Horse001LRearHoof", "Horse001RRearHoof"},
    {"bigfoot-bones-41", "bigfoot-bones-49", "bigfoot-bones-45"},
    {"lion-bones-45", "lion-bones-13", "lion-bones-37"},
    {"Base HumanSpine3", "Base HumanLDigit11", "Base HumanRDigit11"},
    {"CATRigSpine3", "CATRigTail3", "CATRigTail4"}};
// Characters and beasts are held to the same eleven clips. Each string is both the file name under
// the model's Clips folder and the name written inside the file.
const std::vector<std::string> kModelClips{"Run",   "Jump",    "Slide",  "Slip",   "IdleSpawn", "Spawn",
                                           "Morph", "Morph_2", "Dead_1", "Dead_2", "Dead_3"};

// Collects the names of everything below t by recursion; the name of t itself is left out. Bones
// that share a name fall together in the set, which is enough for asking whether a name exists.
void Names(const engine::Transform* t, std::set<std::string>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        out.insert(t->GetChild(i)->gameObject()->name);
        Names(t->GetChild(i), out);
    }
}

// Names must match in full, and an empty wanted list counts as found.
bool HasAll(const std::set<std::string>& names, const std::vector<std::string>& wanted) {
    for (const auto& w : wanted)
        if (!names.count(w)) return false;
    return true;
}

// Every clip the model needs parses, names bones the model has and only the channels clips may key.
void CheckClips(const engine::Transform* holder, const std::string& model,
                const std::vector<std::string>& clips) {
    // The channels a clip curve may key. A curve on any other property fails the test, so a new
    // channel has to be added here as well.
    static const std::set<std::string> kProperties{
        "localPosition.x",    "localPosition.y",    "localPosition.z",  "localEulerAngles.x",
        "localEulerAngles.y", "localEulerAngles.z", "localScale.x",     "localScale.y",
        "localScale.z",       "material._Blend",    "material._Color.r"};
    for (const std::string& name : clips) {
        const std::string path = "Characters/Models/" + model + "/Clips/" + name;
        auto text = engine::Resources::LoadText(path);
        // A failed ASSERT returns from this helper alone: the remaining clips of this model are
        // skipped, while the calling test goes on with the next model.
        ASSERT_TRUE(text) << path;
        const auto clip = engine::Json::parse(*text);
        EXPECT_EQ(clip["name"], name) << path;
        EXPECT_GT(clip["length"].get<float>(), 0) << path;
        ASSERT_FALSE(clip["curves"].empty()) << path;
        for (const auto& curve : clip["curves"]) {
            const std::string bone = curve["path"];
            // Curve paths are looked up from holder, so callers must pass the transform that the
            // paths start at: the first child for a character model, the root for the golem.
            EXPECT_NE(holder->Find(bone), nullptr) << path << ": no bone " << bone;
            EXPECT_TRUE(kProperties.count(curve["property"])) << path << ": " << curve["property"];
            std::string error;
            // The keys are wrapped in an object of their own for the curve reader, and the reason
            // it gives for a refusal is added to the failure text.
            EXPECT_TRUE(engine::CurveFromJson(engine::Json{{"keys", curve["keys"]}}, &error))
                << path << error;
        }
    }
}

} // namespace

TEST_F(RosterData, TheShippedRosterIsWholeAndSafeToSell) {
    const std::vector<Character> roster = ReadRoster(scene.LoadTemplate(Core_CharacteReaderSc::ManifestPath));
    ASSERT_GE(roster.size(), 8u);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(engine::Log::Entries().empty()) << engine::Log::Entries().front().message;
    int promos = 0, souls = 0, gems = 0, free = 0, noForm = 0;
    // Name and IOSName go into the same set, so they must differ across the whole roster and also
    // within one character.
    std::set<std::string> names, looks;
    for (const Character& c : roster) {
        EXPECT_TRUE(c.ForSale) << c.Name;
        EXPECT_TRUE(names.insert(c.Name).second) << c.Name;
        EXPECT_TRUE(names.insert(c.IOSName).second) << c.IOSName;
        EXPECT_NE(c.BoostPower, BoostPower::None) << c.Name << ": every character brings its own power";
        promos += c.PriceType == CharacterPriceType::Promo;
        // Free characters are left out of the soul and gem counts, since a price type says nothing
        // about an entry that costs nothing. The comparisons add 1 or 0.
        souls += !c.Free && c.PriceType == CharacterPriceType::Souls;
        gems += !c.Free && c.PriceType == CharacterPriceType::Gems;
        free += c.Free;
        noForm += c.MorfMesh.empty();
        EXPECT_TRUE(engine::Texture::Load(Core_CharacteReaderSc::AvatarFolder + c.AvatarTexture)) << c.Name;
        EXPECT_TRUE(looks.insert(c.MainMesh).second) << c.Name << ": a model of its own";
    }
    EXPECT_EQ(promos, 1);
    EXPECT_GE(souls, 1);
    EXPECT_GE(gems, 1);
    EXPECT_GE(free, 1) << "a fresh save owns someone";
    EXPECT_LE(noForm, 1);
}

TEST_F(RosterData, EveryModelHasItsRigRendererAnchorsAndClips) {
    const std::vector<Character> roster = ReadRoster(scene.LoadTemplate(Core_CharacteReaderSc::ManifestPath));
    std::set<std::size_t> beastSchemes;
    for (const Character& c : roster) {
        // The empty MorfMesh of a character without a beast form is skipped; the roster test above
        // allows one such character at most.
        for (const std::string& model : {c.MainMesh, c.MorfMesh}) {
            if (model.empty()) continue;
            // Puts the model name on every failure in this pass, including those raised inside
            // CheckClips.
            SCOPED_TRACE(model);
            engine::GameObject* root = scene.LoadTemplate(Core_CharacteReaderSc::ModelFolder + model);
            ASSERT_NE(root, nullptr);
            ASSERT_GE(root->transform()->childCount(), 1);
            const engine::Transform* rig = root->transform()->GetChild(0);
            EXPECT_NE(rig->gameObject()->GetComponent<engine::Animation>(), nullptr);
            const engine::Transform* renderer = rig->Find(SceneNames::ModelRenderer);
            ASSERT_NE(renderer, nullptr);
            EXPECT_NE(renderer->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
            std::set<std::string> bones;
            Names(root->transform(), bones);
            if (model == c.MainMesh) {
                EXPECT_TRUE(HasAll(bones, kCharacterAnchors));
            } else {
                // The size of the table means "no scheme yet". The loop runs until the first full
                // match changes it, and the assertion below catches a beast that matched none.
                std::size_t scheme = kBeastAnchors.size();
                for (std::size_t i = 0; i < kBeastAnchors.size() && scheme == kBeastAnchors.size(); ++i)
                    if (HasAll(bones, kBeastAnchors[i])) scheme = i;
                ASSERT_LT(scheme, kBeastAnchors.size()) << "no beast anchor scheme";
                EXPECT_TRUE(beastSchemes.insert(scheme).second) << "each beast its own kind";
            }
            CheckClips(rig, model, kModelClips);
        }
    }
    // The golem is built differently from the character models: the Animation is looked up on the
    // loaded root, so the clip paths start there, and it has four clips of its own.
    engine::GameObject* golem = scene.LoadTemplate("Characters/Golem");
    ASSERT_NE(golem, nullptr);
    EXPECT_NE(golem->GetComponent<engine::Animation>(), nullptr) << "the golem object's first child animates";
    EXPECT_NE(golem->transform()->Find(SceneNames::GolemMesh), nullptr);
    CheckClips(golem->transform(), SceneNames::Golem, {"Run", "Jump", "killing", "Idle"});
}

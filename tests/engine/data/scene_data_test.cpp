/*
 * Takes a component from JSON text to live scene objects and back: field registration, scene and
 * template loading, instantiation, dumping and error reports. The tests write their own JSON below
 * a temporary resource root and load it through the engine or its scene, so parsing, reference
 * lookup and Awake timing are tested together. One component type with a field of each tested kind
 * carries the checks. Log and resource root are shared by the whole process, so the fixture sets
 * both up before a test and puts the root back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"

using namespace engine;

namespace {

// Files give this field as a plain number, so the explicit values matter: the 2 in the scene text
// must arrive as Auto.
enum class Mode { Off = 0, On = 1, Auto = 2 };

// Covers scalars, text, vector, rotation, enum, lists, references and a template. The defaults
// differ from the values in the JSON below, so a field that the loader skipped shows up as its
// default instead of passing by chance.
class TestData_Settings : public Behaviour {
  public:
    bool Flag = false;
    int Count = 1;
    float Speed = 0.5f;
    std::string Label;
    Vector3 Offset;
    Quaternion Turn = Quaternion::identity();
    Mode Kind = Mode::Off;
    std::vector<float> Steps;
    GameObject* Target = nullptr;
    Transform* Anchor = nullptr;
    // The JSON names an object, and the loader has to find the component of this type on it. An
    // object without one is an error, as the 'Peer' row in the bad cases shows.
    TestData_Settings* Peer = nullptr;
    std::vector<Transform*> Points;
    // Filled from {"template": ...} instead of an object name, and points at the template itself.
    GameObject* Spawn = nullptr;
    int awakeCount = 0; // not a declared field: never copied or loaded
    void Awake() override { ++awakeCount; }
    // The strings are the keys used under "fields" in the JSON. A key that is not listed here is
    // reported as an unknown field, as with 'Cuont' below.
    static void Describe(TypeBuilder& t) {
        t.Field("Flag", &TestData_Settings::Flag)
            .Field("Count", &TestData_Settings::Count)
            .Field("Speed", &TestData_Settings::Speed)
            .Field("Label", &TestData_Settings::Label)
            .Field("Offset", &TestData_Settings::Offset)
            .Field("Turn", &TestData_Settings::Turn)
            .Field("Kind", &TestData_Settings::Kind)
            .Field("Steps", &TestData_Settings::Steps)
            .Field("Target", &TestData_Settings::Target)
            .Field("Anchor", &TestData_Settings::Anchor)
            .Field("Peer", &TestData_Settings::Peer)
            .Field("Points", &TestData_Settings::Points)
            .Field("Spawn", &TestData_Settings::Spawn);
    }
};
REGISTER_COMPONENT(TestData_Settings);

class DataTest : public ::testing::Test {
  protected:
    // The old root must be read before SetRoot replaces it, or TearDown could not restore it.
    // Clearing the log first lets the error counts below speak for one test alone.
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        oldRoot = Resources::Root();
        // The test name keeps tests of one run in separate directories. A parameterized name
        // contains a slash, as in "IsLoggedWithFileAndObjectAndTheRestLoads/0", so the path can be
        // one level deeper and create_directories has to build the parents too.
        root = std::filesystem::temp_directory_path() /
               ("veldaro_data_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Templates");
        std::filesystem::create_directories(root / "Scenes");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // Restored before the delete, so the resource root never points at a removed directory.
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next load. It does not create directories: rel has to lie in one that SetUp made.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    std::filesystem::path oldRoot, root;
    // GoogleTest builds a new fixture for each test, so no scene is carried over. The engine is
    // constructed before SetUp changes the root, so files can only be loaded from the test body
    // on.
    Engine engine;
};

// "Tile/Socket" and plain "Socket" mean the same child, which covers both ways of naming, and
// "Tile" in Points is the root itself. The child is inactive and its component disabled, so a held
// back Awake can be told from one that ran.
const char* kTemplate = R"({
  "name": "Tile",
  "components": [ { "type": "TestData_Settings",
                    "fields": { "Count": 7, "Label": "tile", "Anchor": "Tile/Socket", "Peer": "Socket",
                                "Points": ["Socket", "Tile"] } } ],
  "children": [ { "name": "Socket", "position": [0, 1, 0], "active": false,
                  "components": [ { "type": "TestData_Settings", "enabled": false, "fields": { "Speed": 3 } } ] } ]
})";

// Control refers to its own child, which stands later in the text, so references can only be
// resolved once the objects exist. The third object is placed from a template and overrides its
// name and position.
TEST_F(DataTest, SceneLoadsFieldsReferencesAndActivation) {
    Write("Templates/Tile.json", kTemplate);
    Write("Scenes/Test.json", R"({"objects": [
      { "name": "Outside" },
      { "name": "Control", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "TestData_Settings", "fields": {
            "Flag": true, "Count": 3, "Speed": 2.5, "Label": "hello", "Offset": [1, 0, -1], "Turn": [0, 90, 0],
            "Kind": 2, "Steps": [0.5, 1.5], "Target": "Outside", "Anchor": "Control/Child", "Peer": "Child",
            "Points": ["Outside", "Child"], "Spawn": { "template": "Templates/Tile" } } } ],
        "children": [ { "name": "Child", "components": [ { "type": "TestData_Settings" } ] } ] },
      { "template": "Templates/Tile", "name": "PlacedTile", "position": [0, 0, 10] }
    ]})");
    ASSERT_TRUE(engine.LoadScene("Scenes/Test"));
    // Checked apart from the result of LoadScene, because the error cases below allow for a scene
    // that loads although errors were logged.
    EXPECT_EQ(Log::ErrorCount(), 0u) << (Log::Entries().empty() ? "" : Log::Entries().back().message);

    GameObject* control = GameObject::Find("Control");
    ASSERT_NE(control, nullptr);
    auto* s = control->GetComponent<TestData_Settings>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Flag);
    EXPECT_EQ(s->Count, 3);
    EXPECT_FLOAT_EQ(s->Speed, 2.5f);
    EXPECT_EQ(s->Label, "hello");
    EXPECT_TRUE(s->Offset == Vector3(1, 0, -1));
    // The file holds Euler angles in degrees and the field a quaternion, so the two are compared
    // by the angle between them, with room for rounding.
    EXPECT_LT(Quaternion::Angle(s->Turn, Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(s->Kind, Mode::Auto);
    EXPECT_EQ(s->Steps, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(s->Target, GameObject::Find("Outside"));
    GameObject* child = GameObject::Find("Control/Child");
    EXPECT_EQ(s->Anchor, child->transform());
    EXPECT_EQ(s->Peer, child->GetComponent<TestData_Settings>());
    EXPECT_EQ(s->Points,
              (std::vector<Transform*>{GameObject::Find("Outside")->transform(), child->transform()}));
    ASSERT_NE(s->Spawn, nullptr);
    EXPECT_TRUE(s->Spawn->isTemplate());
    // Exactly one: this catches a missing Awake as well as a second one.
    EXPECT_EQ(s->awakeCount, 1);
    EXPECT_TRUE(control->transform()->position() == Vector3(1, 2, 3));

    GameObject* placed = GameObject::Find("PlacedTile");
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->transform()->position() == Vector3(0, 0, 10));
    // Count is 7 from the template although the scene entry gives only a name and a position:
    // overriding those leaves the template's fields in force.
    EXPECT_EQ(placed->GetComponent<TestData_Settings>()->Count, 7);
    EXPECT_EQ(placed->GetComponent<TestData_Settings>()->awakeCount, 1);
}

TEST_F(DataTest, InstantiatedTemplateCopiesFieldsAndPointsInsideReferencesAtTheCopy) {
    Write("Templates/Tile.json", kTemplate);
    GameObject* outside = engine.scene().CreateGameObject("Outside");
    GameObject* tmpl = engine.scene().LoadTemplate("Templates/Tile");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(engine.scene().LoadTemplate("Templates/Tile"), tmpl) << "loaded once";
    EXPECT_EQ(GameObject::Find("Tile"), nullptr) << "templates are not part of the scene";
    // Awake has not run on the template, so the 1 found on the copy below comes from Instantiate
    // and was not copied over.
    EXPECT_EQ(tmpl->GetComponent<TestData_Settings>()->awakeCount, 0);

    GameObject* a = Object::Instantiate(tmpl, Vector3{5, 0, 0}, Quaternion::identity());
    GameObject* b = Object::Instantiate(tmpl);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Tile(Clone)");
    EXPECT_TRUE(a->transform()->position() == Vector3(5, 0, 0));
    auto* sa = a->GetComponent<TestData_Settings>();
    EXPECT_EQ(sa->Count, 7);
    EXPECT_EQ(sa->Label, "tile");
    EXPECT_EQ(sa->awakeCount, 1) << "Awake runs inside Instantiate";
    Transform* socket = a->transform()->Find("Socket");
    ASSERT_NE(socket, nullptr);
    EXPECT_FALSE(socket->gameObject()->activeSelf());
    EXPECT_EQ(sa->Anchor, socket);
    EXPECT_EQ(sa->Peer, socket->GetComponent<TestData_Settings>());
    // The second entry was "Tile" in the file, but the copy's root is now named "Tile(Clone)". It
    // still points at the copy, which a lookup by the old name could not achieve.
    EXPECT_EQ(sa->Points, (std::vector<Transform*>{socket, a->transform()}));
    auto* socketSettings = socket->GetComponent<TestData_Settings>();
    EXPECT_FLOAT_EQ(socketSettings->Speed, 3);
    EXPECT_FALSE(socketSettings->enabled());
    EXPECT_EQ(socketSettings->awakeCount, 0) << "inactive child: Awake waits";
    // Activation alone releases the waiting Awake, even though the component is still disabled.
    socket->gameObject()->SetActive(true);
    EXPECT_EQ(socketSettings->awakeCount, 1);

    // Copying a scene object keeps references to objects outside the copied tree.
    sa->Target = outside;
    GameObject* c = Object::Instantiate(a);
    EXPECT_EQ(c->GetComponent<TestData_Settings>()->Target, outside);
    // The source is now a scene object, not a template, and inside references must still move to
    // the new tree. The second check makes sure that two copies of one template do not share a
    // socket.
    EXPECT_NE(c->GetComponent<TestData_Settings>()->Anchor, socket);
    EXPECT_NE(b->GetComponent<TestData_Settings>()->Anchor, socket);
}

TEST_F(DataTest, DumpWritesTheSameFormatBack) {
    Write("Templates/Tile.json", kTemplate);
    GameObject* tmpl = engine.scene().LoadTemplate("Templates/Tile");
    ASSERT_NE(tmpl, nullptr);
    Json dumped = data::DumpObject(tmpl);
    EXPECT_EQ(dumped["components"][0]["fields"]["Count"], 7);
    EXPECT_EQ(dumped["components"][0]["fields"]["Anchor"], "Tile/Socket");
    EXPECT_EQ(dumped["children"][0]["active"], false);
    GameObject* again = data::LoadTemplateJson(engine.scene(), dumped, "dump");
    ASSERT_NE(again, nullptr);
    // Dump is compared with dump, not with kTemplate, so the writer may spell out defaults that
    // the handwritten text omits. The spot checks above cover the first dump, and this one covers
    // loss on the way back in.
    EXPECT_EQ(data::DumpObject(again), dumped);
}

struct BadCase {
    const char* file;
    const char* expected; // part of the logged message
};

// Inherits the fixture, so each bad file gets its own root, engine and cleared log.
class DataErrorTest : public DataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DataErrorTest, IsLoggedWithFileAndObjectAndTheRestLoads) {
    Write("Scenes/Bad.json", GetParam().file);
    bool loaded = engine.LoadScene("Scenes/Bad");
    // Has to be fatal: the failure message below calls back() on the entries, which needs at least
    // one.
    ASSERT_GE(Log::ErrorCount(), 1u);
    bool found = false;
    for (const LogEntry& e : Log::Entries())
        if (e.level == LogLevel::Error && e.message.find(GetParam().expected) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << "last error: " << Log::Entries().back().message;
    // A file that is broken as a whole may fail to load. If it does load, the faulty object must
    // not have taken its neighbour with it.
    if (loaded) {
        EXPECT_NE(GameObject::Find("Good"), nullptr);
    }
}

// The first two files are unusable as a whole; the others put one faulty object beside "Good".
// Expected texts are fragments matched anywhere in an error, so rewording a loader message means
// changing the row here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataErrorTest,
    ::testing::Values(
        BadCase{R"({"objects": [ {"name": "Good"}, )", "Scenes/Bad: not valid JSON"},
        BadCase{R"({"things": []})", "Scenes/Bad: a scene file needs an \"objects\" list"},
        BadCase{R"({"objects": [ {"name": "Good"}, {"name": "X", "components": [{"type": "Nope"}]} ]})",
                "Scenes/Bad: object 'X': unknown component type 'Nope'"},
        BadCase{R"({"objects": [ {"name": "Good"},
                  {"name": "X", "components": [{"type": "TestData_Settings", "fields": {"Cuont": 1}}]} ]})",
                "Scenes/Bad: object 'X' component 'TestData_Settings' field 'Cuont': unknown field"},
        BadCase{R"({"objects": [ {"name": "Good"},
                  {"name": "X", "components": [{"type": "TestData_Settings", "fields": {"Count": "three"}}]} ]})",
                "field 'Count': expected a whole number"},
        BadCase{R"({"objects": [ {"name": "Good"},
                  {"name": "X", "components": [{"type": "TestData_Settings", "fields": {"Offset": [1, 2]}}]} ]})",
                "field 'Offset': expected [x, y, z]"},
        BadCase{R"({"objects": [ {"name": "Good"},
                  {"name": "X", "components": [{"type": "TestData_Settings", "fields": {"Target": "Ghost"}}]} ]})",
                "object 'X' component 'TestData_Settings' field 'Target': no object named 'Ghost'"},
        BadCase{R"({"objects": [ {"name": "Good"},
                  {"name": "X", "components": [{"type": "TestData_Settings", "fields": {"Peer": "Good"}}]} ]})",
                "field 'Peer': object 'Good' has no"},
        BadCase{R"({"objects": [ {"name": "Good"}, {"name": "X", "templat": "T"} ]})",
                "object 'X': unknown key 'templat'"},
        BadCase{R"({"objects": [ {"name": "Good"}, {"template": "Templates/Missing"} ]})",
                "template 'Templates/Missing' could not be loaded"}));

TEST_F(DataTest, MissingSceneFileFailsCleanly) {
    EXPECT_FALSE(engine.LoadScene("Scenes/DoesNotExist"));
    EXPECT_TRUE(Log::Contains("Resource 'Scenes/DoesNotExist' was not found."));
    // A failed load leaves no half-built objects behind.
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

} // namespace

#pragma once
// A player for headless runs and soak tests. Each frame it looks at what a player sees (the
// tiles ahead, their obstacles and lanes, the coming corner), decides, and acts only through the
// input layer: tilt and swipes (tablet mode) or keys (keyboard mode). A skill below 1 makes it
// miss some obstacles and corners.
//
// Perceive -> Decide -> Act are separate steps. Besides dodging and turning it steers into the lane
// of the nearest souls when that lane is safe, morphs when the meter is full (key C, or a tap on the
// HUD's "MorphBtn"), and answers the resurrection screen with a tap on "RessBtn" or "SkipBtn".
// Buttons are tapped where the "GuiCamera" camera shows them; a missing button is simply not tapped.
#include "engine/math/Vector3.h"
#include "game/death/TriggerType.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine
class InputFeed;
class Core_TileBoxSc;
class Core_Tile_ControlSc;
class Core_CharacterControllerSc;
class Core_CoinControlSc;
class Core_PickUpMasterSc;
class Core_TutorialControlSc;
class Menu_GuiRessurectSc;
class ScreenShotMenu;

class RunnerBot {
  public:
    virtual ~RunnerBot() = default; // its steps are virtual, so a subclass must be deleted whole
    struct Settings {
        float skill = 0.97f; // 1: never errs; chance of a miss per obstacle (jump, slide or block) or corner
                             // = 1 - skill
        bool keyboard = false;
        uint32_t seed = 1;
        // On the resurrection screen: pay gems while they reach the price, else skip. Off by default,
        // so a bot run never spends a player's saved gems unless asked to; off always skips.
        bool resurrectWithGems = false;
        bool steerForSouls = true; // off: lanes are chosen for safety only (to measure what souls bring)
        // Pays gems on the pause screen's skip window for an objective that has not moved over
        // several runs (one the bot cannot reach, such as buying boosts), once the other two are done.
        bool skipStuckObjectives = true;
        // Takes the resurrection screen's rewarded video where it is offered (once per death, before
        // gems).
        bool takeVideos = false;
        // Takes the skip window's video (before gems) for a stuck objective, without waiting for the
        // other two to be done.
        bool skipByVideo = false;
        // Looks (one a run) an objective must stay unmoved before the bot skips it; 0 skips an open
        // objective at the first look.
        int stuckLooks = 3;
        // Shares the death's photo once per death (a tap on it in the share window) and waits for
        // the share to end before answering the resurrection screen.
        bool shareDeaths = false;
    };

    enum class ObstacleKind { Jump, Slide, Block };
    struct Obstacle {
        const Core_TileBoxSc* box = nullptr;
        engine::Vector3 world; // centre
        ObstacleKind kind = ObstacleKind::Block;
        float ahead = 0;     // centre, along the runner's heading
        float halfAhead = 0; // half length along the heading
        float side = 0;      // centre, lateral (+ = left)
        float halfSide = 0;
    };
    // A soul or the pick-up ahead on the path; the pick-up is worth more than a soul.
    struct Item {
        float ahead = 0;
        float side = 0; // lateral, + = left
        float worth = 1;
    };
    static constexpr float PickUpWorth = 5;
    struct View {
        bool running = false;
        float speed = 0;
        float z = 0; // current lateral offset
        // The lanes' lateral places (left, middle, right) and how long a jump stays up, from the
        // runner's tuning.
        std::array<float, 3> lanes{};
        float jumpAirTime = 0;
        bool airborne = false, sliding = false;
        bool corner = false;
        int cornerType = 0;
        float toTurn = 0;
        engine::Vector3 cornerPos;
        float turnWindow = 0;
        std::array<Obstacle, 32> obstacles{};
        int obstacleCount = 0;
        std::array<Item, 32> items{}; // in no particular order; the first 32 found
        int itemCount = 0;
        bool morphReady = false; // meter exactly full, not in form, alive
        int formsStarted = 0;
        // The resurrection screen is up: the gems and the price of this resurrection.
        bool resurrectionScreen = false;
        // The share window: its photo shown small and ready (null otherwise); a share under way or
        // the photo still to come.
        const engine::Transform* sharePhoto = nullptr;
        bool sharing = false;
        int gems = 0, price = 0;
        bool videoOffered = false; // the screen's video button shows
        // The tutorial's morph lesson holds the run: its splash asks for a tap on the beast button.
        bool morphLesson = false;
    };
    enum class Swipe { None, Jump, Slide, TurnLeft, TurnRight };
    enum class Tap { None, Resurrect, Skip, Video };
    struct Plan {
        float targetZ = 0;
        Swipe swipe = Swipe::None;
        bool morph = false;
        bool lessonTap = false; // the morph lesson's button, always tapped (keys do not press it)
        const engine::Transform* tapTarget = nullptr; // a screen button (pause screen, skip window)
        Tap tap = Tap::None;
    };

    explicit RunnerBot(Settings s);

    // One frame: perceive, decide, act. Call before the input state's frame update.
    void Frame(InputFeed& feed);
    // Forget per-run memory (pending swipes, chosen corners); call at every run start.
    void NewRun();

    const View& view() const { return view_; }
    const Plan& plan() const { return plan_; }
    // Obstacles seen ahead, by trigger type (once each), since the bot was made: what the runner met,
    // dodged or not.
    const std::array<int, TriggerTypeCount>& met() const { return met_; }
    // Objectives paid for in the skip window since the bot was made.
    int objectivesSkipped() const { return objectivesSkipped_; }
    // Of those, the ones skipped by a video: counted once the row shows the objective done after the
    // video; and video resurrections asked for.
    int objectivesSkippedByVideo() const { return objectivesSkippedByVideo_; }
    // Skip videos asked for whose objective stayed open (no video served, or closed early).
    int skipVideosUnpaid() const { return skipVideosUnpaid_; }
    int resurrectionVideos() const { return resurrectionVideos_; }
    // Where a tap on `target` lands: its world position through the "GuiCamera" camera, in pixels.
    // False when there is no such camera or the point is behind it.
    static bool TapPoint(const engine::Transform* target, engine::Vector2& out);

  protected:
    virtual void Perceive(View& v);
    virtual void Decide(const View& v, Plan& p);
    void DecideLane(const View& v, Plan& p);
    void DecideJumpSlide(const View& v, Plan& p);
    void DecideTurn(const View& v, Plan& p);
    void DecideMorph(const View& v, Plan& p);
    void DecideScreen(const View& v, Plan& p);
    void DecideObjectives(const View& v, Plan& p);
    virtual void Act(const Plan& p, InputFeed& feed);
    // Lanes of items worth steering for, among the lanes that are safe: the best lane, or -1.
    int SoulLane(const View& v, const std::array<float, 3>& clear) const;

    // True with the chance of a mistake.
    bool Errs();

    Settings settings_;
    std::mt19937 rng_; // the bot's own draws: the game's random sequence stays untouched

  private:
    const std::vector<const Core_TileBoxSc*>& ObstaclesOf(const Core_Tile_ControlSc* tile);
    // Adds a tile's obstacles: how far ahead, seen from `origin` along the heading `ax` and `ahead0`
    // further along the path; their lateral place across the tile.
    void PerceiveTile(View& v, const Core_Tile_ControlSc* tile, const engine::Vector3& origin,
                      const engine::Vector3& ax, float ahead0, float horizon);
    void PerceiveItems(View& v, const engine::Vector3& here, const engine::Vector3& ax,
                       const engine::Vector3& az, float horizon);
    void PerceiveScreens(View& v);
    void FindPartners();
    void ReadRunnerTuning();
    void CountMet(const View& v);
    void TapObject(const engine::Transform* target, InputFeed& feed);
    // The HUD's morph button, when the scene shows one.
    const engine::Transform* MorphButton() const;
    // A HUD object found once with the partners, while the scene shows it.
    static const engine::GameObject* IfShown(const engine::GameObject* go);
    // Obstacles already acted on (or missed), by box and place: pooled tiles come back elsewhere.
    bool Handled(const Obstacle& o) const;
    void MarkHandled(const Obstacle& o);
    void SendSwipe(Swipe s, InputFeed& feed);

    View view_;
    Plan plan_;
    std::unordered_map<const Core_Tile_ControlSc*, std::vector<const Core_TileBoxSc*>> tileObstacles_;
    struct Done {
        const Core_TileBoxSc* box = nullptr;
        engine::Vector3 at;
    };
    std::array<Done, 16> handled_{};
    int handledNext_ = 0;
    engine::Vector3 cornerDecidedFor_{1e9f, 1e9f, 1e9f};
    bool cornerSent_ = false;
    int cornerTurn_ = 0; // 0 miss, 1 left, 2 right
    int cooldown_ = 0;
    float sentZ_ = 1e9f;
    int heldKey_ = 0; // keyboard: -1 left held, 1 right held
    int frames_ = 0;
    // Blocks judged once when first seen: a miss means the bot overlooks it and keeps its lane.
    struct Judged {
        const Core_TileBoxSc* box = nullptr;
        engine::Vector3 at;
        bool overlooked = false;
    };
    bool Overlooks(const Obstacle& o);
    std::array<Judged, 32> judged_{};
    int judgedNext_ = 0;
    std::array<Done, 32> seen_{};
    int seenNext_ = 0;
    std::array<int, TriggerTypeCount> met_{};
    const Core_CoinControlSc* coins_ = nullptr;
    const Core_PickUpMasterSc* pickUp_ = nullptr;
    const Menu_GuiRessurectSc* screen_ = nullptr;
    // HUD objects looked at every frame, found once (they stay in the scene, shown or not).
    const engine::GameObject* morphBtn_ = nullptr;
    const engine::GameObject* morphSplash_ = nullptr;
    const engine::GameObject* pauseBtn_ = nullptr;
    const Core_TutorialControlSc* tutorial_ = nullptr;
    float morphWait_ = 0; // seconds the meter has been ready (the button fades in first)
    bool partnersFound_ = false;
    std::array<float, 3> lanes_{};
    float jumpAirTime_ = 0;
    int formsAtPress_ = -1; // the runner's form count when the bot last pressed; -1 none pending
    float screenWait_ = 0;  // seconds the resurrection screen has been up since the last tap
    float lessonWait_ = 0;
    // The once-a-run look at the objectives on the pause screen.
    enum class Look { Waiting, Reading, Window, Resume, Done };
    Look look_ = Look::Waiting;
    float runSeconds_ = 0, lookWait_ = 0;
    std::unordered_map<std::string, std::pair<float, int>> objectiveLooks_; // text -> progress, looks unmoved
    int objectivesSkipped_ = 0;
    int objectivesSkippedByVideo_ = 0;
    int skipVideosUnpaid_ = 0;
    int lookRow_ = -1;          // the row whose skip window is open
    bool videoPending_ = false; // a skip video was asked for; its row is read before resuming
    int resurrectionVideos_ = 0;
    bool videoTried_ = false; // this death's screen was answered with the video already
    bool shareTried_ = false; // this death's photo was tapped already
    ScreenShotMenu* share_ = nullptr;
};

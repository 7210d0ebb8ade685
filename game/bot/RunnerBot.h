#pragma once
// A player for headless runs and soak tests. Each frame it looks at what a player sees (the
// tiles ahead, their obstacles and lanes, the coming corner), decides, and acts only through the
// input layer: tilt and swipes (tablet mode) or keys (keyboard mode). A skill below 1 makes it
// miss some obstacles and corners.
//
// Perceive -> Decide -> Act are separate steps; new goals (souls, the beast form) add their own
// Decide step and an action to Plan.
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

class InputFeed;
class Core_TileBoxSc;
class Core_Tile_ControlSc;
class Core_CharacterControllerSc;

class RunnerBot {
  public:
    struct Settings {
        float skill = 0.97f; // 1: never errs; chance of a miss per obstacle or corner = 1 - skill
        bool keyboard = false;
        uint32_t seed = 1;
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
    struct View {
        bool running = false;
        float speed = 0;
        float z = 0; // current lateral offset
        bool airborne = false, sliding = false;
        bool corner = false;
        int cornerType = 0;
        float toTurn = 0;
        engine::Vector3 cornerPos;
        float turnWindow = 0;
        std::array<Obstacle, 32> obstacles{};
        int obstacleCount = 0;
    };
    enum class Swipe { None, Jump, Slide, TurnLeft, TurnRight };
    struct Plan {
        float targetZ = 0;
        Swipe swipe = Swipe::None;
    };

    static constexpr std::array<float, 3> Lanes{0.08f, 0.0f, -0.08f};

    explicit RunnerBot(Settings s);

    // One frame: perceive, decide, act. Call before the input state's frame update.
    void Frame(InputFeed& feed);
    // Forget per-run memory (pending swipes, chosen corners); call at every run start.
    void NewRun();

    const View& view() const { return view_; }
    const Plan& plan() const { return plan_; }

  protected:
    virtual void Perceive(View& v);
    virtual void Decide(const View& v, Plan& p);
    void DecideLane(const View& v, Plan& p);
    void DecideJumpSlide(const View& v, Plan& p);
    void DecideTurn(const View& v, Plan& p);
    virtual void Act(const Plan& p, InputFeed& feed);

    // True with the chance of a mistake.
    bool Errs();

    Settings settings_;
    std::mt19937 rng_; // the bot's own draws: the game's random sequence stays untouched

  private:
    const std::vector<const Core_TileBoxSc*>& ObstaclesOf(const Core_Tile_ControlSc* tile);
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
};

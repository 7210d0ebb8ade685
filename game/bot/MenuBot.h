#pragma once
// The bot between runs: plays the main menu the way a player does, only through the input layer,
// tapping buttons where the "Menu Camera" shows them. It taps through the level-up screen (once its
// dots have lit) and the score screen, fills empty boost slots with boosts its plan can pay for
// (opening a slot's list and tapping the boost's row), puts gems on the gem booster while an objective wants
// the beast form, empties the build when the start button shows it cannot be paid, saves for and buys the
// next character once the souls cover its price, and taps the start button.
//
// It signs in to the game service once through the service row's button and its connect pop-up,
// and looks at the leaderboards and achievements every few menu visits.
//
// With `shop` off (plain --autorun) it only taps through the screens and starts runs. A pop-up
// or the intro in the way is closed first, through its own buttons.
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine
class InputFeed;
class Menu_MainSc;
class PopUpControlSc;

class MenuBot {
  public:
    struct Settings {
        bool shop = true;
        // Souls kept back when filling slots, so a run is never started with nothing left.
        int soulReserve = 0;
        // Seconds between taps: menus animate, and the score screen takes no tap in its first second.
        float tapInterval = 0.35f;
        // Souls go on boosts only beyond the price of the next character (unless an objective asks
        // for boosts), so the shop is reached as a saving player reaches it.
        bool saveForCharacters = true;
        // Menu visits between looks at the game service's screens (0: never).
        int serviceLookEvery = 5;
        // Takes the menu's free-souls video once per menu visit.
        bool takeVideos = false;
    };

    // What the bot lets itself spend on the next run: souls and gems the build's bought boosts may
    // cost, and the gem booster's count. Gems are kept back for two objective skips, and spent only
    // while an objective wants the beast form (or gems on it).
    struct Budget {
        int souls = 0;
        int gems = 0;
        int booster = 0;
    };
    Budget Plan(Menu_MainSc& menu) const;

    MenuBot() = default;
    explicit MenuBot(Settings s) : settings_(s) {}

    // One menu frame: at most one tap under way. Call only while no run is in progress.
    void Frame(InputFeed& feed, float now);
    // A run started: the next menu visit starts with a fresh pause.
    void RunStarted(float now) { nextTap_ = now + settings_.tapInterval * 2; }

    int taps() const { return taps_; }
    int freeVideos() const { return freeVideos_; }
    // What the last tap was aimed at (for logs and tests).
    const std::string& lastTarget() const { return lastTarget_; }

  private:
    // Chooses the next thing to tap; null when there is nothing to do this frame.
    engine::GameObject* Decide(Menu_MainSc& menu);
    // The button that clears what blocks the menu (a pop-up, the intro), or null.
    engine::GameObject* Blocker();
    static bool LevelUpShowing(Menu_MainSc& menu);
    engine::GameObject* ChooseBoostRow(Menu_MainSc& menu);
    engine::GameObject* SlotToFill(Menu_MainSc& menu);
    engine::GameObject* SlotToEmpty(Menu_MainSc& menu);
    engine::GameObject* CharacterMove(Menu_MainSc& menu);
    bool OnScreen(const engine::GameObject* go, engine::Vector2& screen) const;
    // The gem booster's button that brings its count to the plan's, or null.
    engine::GameObject* BoosterMove(Menu_MainSc& menu);
    // Signing in, then the leaderboards and achievements now and then; null when nothing is due.
    engine::GameObject* ServiceMove(Menu_MainSc& menu);

    Settings settings_;
    engine::Camera* cam_ = nullptr;
    PopUpControlSc* pop_ = nullptr;
    float nextTap_ = 0;
    bool fingerDown_ = false;
    engine::Vector2 downAt_;
    int taps_ = 0;
    bool signInAsked_ = false;
    int menuVisits_ = 0;
    bool afterRun_ = false;       // the level-up and score screens of one visit count once
    int serviceLook_ = 0;         // 1: leaderboards next, 2: achievements next
    int emptying_ = 0;            // the slot whose list was opened to take its boost out
    int lookedAround_ = 0;        // characters browsed this menu visit
    int triedSlots_ = 0;          // slots whose list offered nothing to pay for, this menu visit (bits)
    bool freeVideoTaken_ = false; // this menu visit's free-souls video was asked for
    int freeVideos_ = 0;
    std::string lastTarget_;
};

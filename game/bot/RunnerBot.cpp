/*
 * Plays a run by turning the game's state into input, once per frame. Perceive fills a View from
 * the runner, the path tiles, the items and the screens, the deciding methods write a Plan from
 * it, and Act passes that Plan to the InputFeed as keys, touches or tilt. What was already
 * answered is remembered between frames: handled obstacles, rolled mistakes, the turn chosen for a
 * corner, and a cooldown that keeps swipes apart. NewRun clears these and must be called before
 * each run, while the obstacle list of each tile is kept from run to run.
 */
#include "game/bot/RunnerBot.h"
#include "game/services/share/ScreenShotMenu.h"

#include "engine/data/TuningFile.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/bot/InputFeed.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_CoinSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/settings/Settings.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_TileBoxSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float BodyHalfWidth = 0.035f;
constexpr float SlideMargin = 0.03f;     // sliding needlessly costs nothing
constexpr float InputLag = 3.0f / 60.0f; // swipe recognised a frame later, read the frame after
constexpr float SwipeInches = 0.30f;     // above the 0.25 / 0.16 inch thresholds, below the strong 0.35

// Boxes with other trigger names are not obstacles to the bot. The match is exact, including upper
// and lower case.
bool IsObstacle(std::string_view trigger) {
    return trigger == "Crush" || trigger == "HardCrush" || trigger == "Fall" || trigger == "Slip" ||
           trigger == "Slide" || trigger == "SlideThrow" || trigger == "RailCrush";
}

// Walks the whole tree below the transform, without testing the transform itself. Inactive boxes
// are collected too, because the list is kept and PerceiveTile checks activity each frame.
void Collect(const engine::Transform* t, std::vector<const Core_TileBoxSc*>& out) {
    for (const engine::Transform* c : t->children()) {
        if (const auto* box = c->gameObject()->GetComponent<Core_TileBoxSc>();
            box && IsObstacle(box->Trigger))
            out.push_back(box);
        Collect(c, out);
    }
}
} // namespace

RunnerBot::RunnerBot(Settings s) : settings_(s), rng_(s.seed) {}

void RunnerBot::FindPartners() {
    // Set even when a partner is missing, so Frame does not repeat the search every frame; NewRun
    // tries again.
    partnersFound_ = true;
    coins_ = GameInfo::CoinControl ? GameInfo::CoinControl
                                   : engine::Object::FindObjectOfType<Core_CoinControlSc>(true);
    pickUp_ = engine::Object::FindObjectOfType<Core_PickUpMasterSc>(true);
    screen_ = engine::Object::FindObjectOfType<Menu_GuiRessurectSc>(true);
    share_ = engine::Object::FindObjectOfType<ScreenShotMenu>(true);
    morphBtn_ = engine::GameObject::FindIncludingInactive(SceneNames::MorphBtn);
    morphSplash_ = engine::GameObject::FindIncludingInactive(SceneNames::TutMorphSplash);
    pauseBtn_ = engine::GameObject::FindIncludingInactive(SceneNames::PauseBtn);
    tutorial_ = engine::GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
    // Zero means the tuning has not been read yet, for example because no runner was registered at
    // the last attempt.
    if (jumpAirTime_ == 0) ReadRunnerTuning();
}

void RunnerBot::ReadRunnerTuning() {
    const Core_CharacterControllerSc* cc = GameInfo::PlayerSc;
    if (!cc || cc->TuningPath.empty()) return;
    // The lane half-width, the jump's speed and the gravity the runner and its controls run on.
    const engine::TuningFile tuning(cc->TuningPath);
    float width = lanes_[0], jump = 0;
    engine::Vector3 gravity = engine::Physics::gravity();
    tuning.Read("ZWidth", width);
    if (!tuning.Read("JumpVelocity", jump)) jump = cc->JumpVelocity;
    tuning.Read("Gravity", gravity);
    // Index 0 is the lane at positive Z, which the bot reaches with the left arrow; index 2
    // mirrors it.
    lanes_ = {width, 0.0f, -width};
    const float g = std::fabs(gravity.y);
    // Time up and down again at constant gravity: a jump speed of 3 with gravity 10 gives 0.6
    // seconds. Without gravity it stays 0 instead of dividing by zero.
    jumpAirTime_ = g > 0 ? 2 * jump / g : 0.0f;
}

void RunnerBot::NewRun() {
    // The partners live as long as the scene: searched again only while one is missing.
    if (!partnersFound_ || !coins_ || !pickUp_ || !screen_) FindPartners();
    formsAtPress_ = -1;
    morphWait_ = 0;
    screenWait_ = 0;
    look_ = Look::Waiting;
    if (videoPending_) ++skipVideosUnpaid_; // the run ended before the row was read again
    videoPending_ = false;
    runSeconds_ = 0;
    lookWait_ = 0;
    handled_.fill({});
    judged_.fill({});
    // A position no corner has, so the first corner of the run is taken as a new one.
    cornerDecidedFor_ = {1e9f, 1e9f, 1e9f};
    cornerSent_ = false;
    cooldown_ = 0;
    // Marks that no lane has been sent yet: DecideLane then starts from the runner's own Z, and
    // Act sends the first target whatever it is.
    sentZ_ = 1e9f;
    frames_ = 0;
    // Learn the obstacles of every tile made so far now, so that meeting a tile for the first time
    // in a run allocates nothing in the frame.
    if (GameInfo::Pool)
        for (const Core_Tile_ControlSc* tile : GameInfo::Pool->InfoPool)
            ObstaclesOf(tile);
}

// A skill of 0.9 errs in about one roll of ten. The draws come from the bot's own generator, so
// its mistakes do not shift the game's random sequence.
bool RunnerBot::Errs() {
    if (settings_.skill >= 1.0f) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) > settings_.skill;
}

// The list is built on the first request and never refreshed, so a box added to a tile later would
// go unnoticed.
const std::vector<const Core_TileBoxSc*>& RunnerBot::ObstaclesOf(const Core_Tile_ControlSc* tile) {
    auto it = tileObstacles_.find(tile);
    if (it != tileObstacles_.end()) return it->second;
    std::vector<const Core_TileBoxSc*> list;
    Collect(tile->transform(), list);
    return tileObstacles_.emplace(tile, std::move(list)).first->second;
}

bool RunnerBot::Handled(const Obstacle& o) const {
    // Tiles are pooled, so the same box comes back at another place. Box and position must both
    // match, within 0.01 units (1e-4 squared), or a reused tile's obstacle would be ignored.
    for (const Done& d : handled_)
        if (d.box == o.box && (d.at - o.world).sqrMagnitude() < 1e-4f) return true;
    return false;
}

void RunnerBot::MarkHandled(const Obstacle& o) {
    // A ring: the oldest entry is overwritten, so the array has to hold at least as many obstacles
    // as can matter at once.
    handled_[handledNext_] = {o.box, o.world};
    handledNext_ = (handledNext_ + 1) % (int)handled_.size();
}

bool RunnerBot::Overlooks(const Obstacle& o) {
    for (const Judged& j : judged_)
        if (j.box == o.box && (j.at - o.world).sqrMagnitude() < 1e-4f) return j.overlooked;
    // The mistake is rolled once per obstacle and remembered. Rolled every frame, a skill of 0.9
    // would leave only about a 4% chance of noticing a block in all of 30 frames, and the bot
    // would waver between lanes.
    judged_[judgedNext_] = {o.box, o.world, Errs()};
    const bool overlooked = judged_[judgedNext_].overlooked;
    judgedNext_ = (judgedNext_ + 1) % (int)judged_.size();
    return overlooked;
}

void RunnerBot::Frame(InputFeed& feed) {
    ++frames_;
    if (!partnersFound_) FindPartners();
    Perceive(view_);
    plan_ = Plan{};
    // A frame in which no lane is decided aims at the Z last seen for the runner.
    plan_.targetZ = view_.z;
    if (view_.running) Decide(view_, plan_);
    // Screens are handled even when the runner takes no input, as after a death.
    DecideScreen(view_, plan_);
    DecideObjectives(view_, plan_);
    Act(plan_, feed);
}

void RunnerBot::Perceive(View& v) {
    const Core_CharacterControllerSc* cc = GameInfo::PlayerSc;
    const engine::Transform* me = GameInfo::PlayerT;
    // Only the counts are reset; entries beyond them are left from earlier frames and must not be
    // read.
    v.obstacleCount = 0;
    v.itemCount = 0;
    v.running = cc && me && cc->acceptInput && !cc->Dead;
    v.morphReady = false;
    v.lanes = lanes_;
    v.jumpAirTime = jumpAirTime_;
    // Comes before the early return, because the screens matter most when the runner is not
    // running.
    PerceiveScreens(v);
    if (!v.running) return;
    v.speed = cc->RunSpeed;
    v.z = cc->CurrentZPos;
    v.airborne = cc->JumpSwitch;
    v.sliding = cc->SlideSwitch;
    v.corner = cc->NextCorner;
    v.cornerType = cc->NextCornerType;
    v.cornerPos = cc->NextCornerPos;
    v.morphReady = cc->Boost == Core_CharacterBoosts::FullMeter && cc->ActiveBoostTime == 0;
    v.formsStarted = cc->FormsStarted;
    const Vector3 here = me->position();
    // Measured flat, so a height difference to the corner does not delay the turn.
    v.toTurn = std::hypot(here.x - v.cornerPos.x, here.z - v.cornerPos.z);
    v.turnWindow = cc->CC ? cc->CC->TurnDistance : 0.0f;

    const Vector3 ax = me->TransformDirection({1, 0, 0});
    const Vector3 az = me->TransformDirection({0, 0, 1});
    // Looks 0.6 seconds ahead but at least 1.2 units: speed 1.5 would give 0.9 and gets 1.2, speed
    // 3 gives 1.8.
    const float horizon = std::max(1.2f, v.speed * 0.6f);
    int seen = 0;
    for (const Core_Tile_ControlSc* tile : GameInfo::RunPath_Main) {
        if (++seen > 4) break;
        PerceiveTile(v, tile, here, ax, 0, horizon);
    }
    // Past a corner the path goes on along the exit the bot turns to: seen from the turn point with
    // the heading after the turn, so a block just behind a corner is dodged in time.
    const int turn = v.cornerType == 1 ? 1 : v.cornerType == 2 ? 2 : cornerTurn_;
    // At a fork the direction is the one DecideTurn picked; with 0 no turn is planned and the
    // exits are not looked at.
    if (v.corner && turn != 0 && v.toTurn < horizon) {
        const auto& exits = turn == 1 ? GameInfo::RunPath_Sub_Left : GameInfo::RunPath_Sub_Right;
        // After a left turn the runner heads along what is now its +z side, after a right turn
        // along the opposite.
        const Vector3 nx = turn == 1 ? az : -az;
        const Vector3 at{v.cornerPos.x, here.y, v.cornerPos.z};
        seen = 0;
        for (const Core_Tile_ControlSc* tile : exits) {
            if (++seen > 2) break;
            // The distance to the turn is added on: a block 0.3 past a corner that is 0.5 away is
            // seen at 0.8, comparable with obstacles before the corner.
            PerceiveTile(v, tile, at, nx, v.toTurn, horizon);
        }
    }
    PerceiveItems(v, here, ax, az, horizon);
    CountMet(v);
}

void RunnerBot::PerceiveTile(View& v, const Core_Tile_ControlSc* tile, const Vector3& origin,
                             const Vector3& ax, float ahead0, float horizon) {
    // Lanes run along the tile (its +x), so the lateral place is taken across the tile: the runner's
    // own heading lags behind the track after a curve.
    const engine::Transform* tt = tile->transform();
    const Vector3 tileSide = tt->TransformDirection({0, 0, 1});
    const Vector3 tileOrigin = tt->position();
    for (const Core_TileBoxSc* box : ObstaclesOf(tile)) {
        // When the array is full the rest is dropped. Tiles are visited in path order, so those
        // further along lose out first.
        if (v.obstacleCount == (int)v.obstacles.size()) return;
        const engine::Transform* bt = box->transform();
        if (!box->gameObject()->activeInHierarchy()) continue;
        const Vector3 c = bt->position();
        const Vector3 d = c - origin;
        const float ahead = ahead0 + Vector3::Dot(d, ax);
        const float side = Vector3::Dot(c - tileOrigin, tileSide);
        const Vector3 s = box->Size;
        const Vector3 br = bt->right(), bf = bt->forward();
        // Projects the box's half extents on the running direction, so a box turned a quarter
        // counts with its z size instead of its x size.
        const float halfAhead =
            0.5f * (std::fabs(Vector3::Dot(br, ax)) * s.x + std::fabs(Vector3::Dot(bf, ax)) * s.z);
        const float halfSide = 0.5f * (std::fabs(Vector3::Dot(br, tileSide)) * s.x +
                                       std::fabs(Vector3::Dot(bf, tileSide)) * s.z);
        // Leaves out what is more than 0.05 behind, what begins past the horizon, and what lies
        // over 0.35 from the tile's middle line.
        if (ahead + halfAhead < -0.05f || ahead - halfAhead > horizon || std::fabs(side) > 0.35f) continue;
        const float bottom = d.y - 0.5f * s.y, top = d.y + 0.5f * s.y;
        Obstacle& o = v.obstacles[v.obstacleCount++];
        o.box = box;
        o.world = c;
        o.ahead = ahead;
        o.halfAhead = halfAhead;
        o.side = side;
        o.halfSide = halfSide;
        // Heights are relative to the runner. A box centred at 0.05 and 0.06 tall tops out at 0.08
        // and is jumped; one centred at 0.2 and 0.2 tall starts at 0.1 and is slid under; one
        // centred at 0.1 and 0.2 tall allows neither and needs another lane. A Fall box is jumped
        // whatever its height.
        if (box->Trigger == "Fall" || top <= 0.09f)
            o.kind = ObstacleKind::Jump;
        else if (bottom >= 0.08f)
            o.kind = ObstacleKind::Slide;
        else
            o.kind = ObstacleKind::Block;
    }
}

void RunnerBot::PerceiveItems(View& v, const Vector3& here, const Vector3& ax, const Vector3& az,
                              float horizon) {
    // Lanes are read across the runner's heading, which is only right once it runs along the tile.
    if (GameInfo::RunPath_Main.empty()) return;
    const Vector3 along = GameInfo::RunPath_Main.front()->transform()->TransformDirection({1, 0, 0});
    // About 2.6 degrees of difference is tolerated. Beyond that, as in a curve, the sideways
    // offsets would point to the wrong lane, so no items are reported.
    if (Vector3::Dot(along, ax) < 0.999f) return;
    const auto add = [&](const Vector3& p, float worth) {
        if (v.itemCount == (int)v.items.size()) return;
        const Vector3 d = p - here;
        const float ahead = Vector3::Dot(d, ax);
        const float side = Vector3::Dot(d, az);
        if (ahead < -0.05f || ahead > horizon || std::fabs(side) > 0.2f) return;
        v.items[v.itemCount++] = {ahead, side, worth};
    };
    // Added before the souls, so a full item array cannot push it out.
    if (pickUp_ && pickUp_->gameObject()->activeInHierarchy())
        add(pickUp_->transform()->position(), PickUpWorth);
    // Under the magnet the souls come by themselves.
    const Core_CharacterControllerSc* cc = GameInfo::PlayerSc;
    if (!coins_ || cc->Boost_Magnet > 0) return;
    for (const Core_CoinSc* soul : coins_->AllCoins) {
        // Souls already flying to the runner are collected anyway and should not draw the bot to
        // their lane.
        if (!soul->gameObject()->activeInHierarchy() || soul->PickUpAnim || soul->MagnetPickAnim) continue;
        add(soul->transform()->position(), (float)std::max(1, soul->Level));
    }
}

void RunnerBot::PerceiveScreens(View& v) {
    v.morphLesson = IfShown(morphSplash_) != nullptr;
    v.resurrectionScreen = screen_ && screen_->MenuActive && screen_->gameObject()->activeInHierarchy();
    // The offer's fields below are not refreshed while the screen is closed, so they mean
    // something only when resurrectionScreen is true.
    if (!v.resurrectionScreen) return;
    v.gems = screen_->SSC ? screen_->SSC->Cur_Gems.GetValue() : 0;
    v.price = screen_->Price();
    v.videoOffered = screen_->RVBtn && screen_->RVBtn->gameObject()->activeInHierarchy();
    if (share_ && share_->IsOpen()) {
        // Sharing, the photo still to come, or on its way back over the offer's buttons.
        v.sharing = !share_->shareEnabled || !share_->isScreenWasPasted || !share_->Settled();
        if (share_->isScreenWasPasted && share_->isScaleDown && share_->shareEnabled && share_->photoBtn)
            v.sharePhoto = IfShown(share_->photoBtn->gameObject()) ? share_->photoBtn->transform() : nullptr;
    }
}

void RunnerBot::CountMet(const View& v) {
    for (int i = 0; i < v.obstacleCount; ++i) {
        const Obstacle& o = v.obstacles[i];
        // An obstacle counts as met once its centre is within 0.3 ahead, whether or not it is
        // avoided. The seen ring keeps it from being counted again in the following frames.
        if (o.ahead > 0.3f) continue;
        bool counted = false;
        for (const Done& d : seen_)
            if (d.box == o.box && (d.at - o.world).sqrMagnitude() < 1e-4f) counted = true;
        if (counted) continue;
        seen_[seenNext_] = {o.box, o.world};
        seenNext_ = (seenNext_ + 1) % (int)seen_.size();
        if (const auto type = TriggerTypeFromName(o.box->Trigger)) ++met_[(int)*type];
    }
}

void RunnerBot::Decide(const View& v, Plan& p) {
    // The lane comes first because DecideJumpSlide also checks the lane being moved to. The plan
    // holds one swipe, so a jump or slide goes before a turn; the turn is not marked as sent then
    // and gets its chance in a later frame.
    DecideLane(v, p);
    DecideJumpSlide(v, p);
    if (p.swipe == Swipe::None) DecideTurn(v, p);
    DecideMorph(v, p);
}

void RunnerBot::DecideLane(const View& v, Plan& p) {
    // Nearest blocking obstacle per lane; run in the lane where it is farthest (none: infinitely far),
    // preferring the lane already aimed at, then the nearest one.
    std::array<float, 3> clear{1e9f, 1e9f, 1e9f};
    for (int i = 0; i < v.obstacleCount; ++i) {
        const Obstacle& o = v.obstacles[i];
        // Overlooks is tested last, so a mistake is rolled only for blocks that are still ahead.
        if (o.kind != ObstacleKind::Block || o.ahead + o.halfAhead < 0 || Overlooks(o)) continue;
        // One block can close several lanes. With lanes at 0.15, 0 and -0.15, a box at 0.1 with
        // half width 0.1 reaches 0.135 and closes the first two, at distances 0.05 and 0.1, but
        // not the third at 0.25.
        for (int l = 0; l < 3; ++l)
            if (std::fabs(v.lanes[l] - o.side) < o.halfSide + BodyHalfWidth)
                clear[l] = std::min(clear[l], o.ahead - o.halfAhead);
    }
    // A safe lane with souls ahead wins; otherwise the lane clear the longest, the one aimed at
    // first, the middle on a tie.
    if (const int souls = SoulLane(v, clear); souls >= 0) {
        p.targetZ = v.lanes[souls];
        return;
    }
    const float aimed = sentZ_ < 1e8f ? sentZ_ : v.z;
    int best = 1;
    float bestScore = -1e9f;
    for (int l = 0; l < 3; ++l) {
        // Clear distance beyond 5 units adds nothing, and moving costs 5 per unit. Aiming at 0.15
        // with a block 1 unit ahead there, that lane scores 10, the middle 50 - 0.75 + 0.1 = 49.35
        // and the far lane 48.5, so the bot moves just one lane.
        float score = std::min(clear[l], 5.0f) * 10.0f - std::fabs(v.lanes[l] - aimed) * 5.0f;
        if (l == 1) score += 0.1f;
        if (score > bestScore) {
            bestScore = score;
            best = l;
        }
    }
    p.targetZ = v.lanes[best];
}

void RunnerBot::DecideJumpSlide(const View& v, Plan& p) {
    // Nothing is marked as handled while waiting, so the obstacle is looked at again once the
    // cooldown is over.
    if (cooldown_ > 0) return;
    for (int i = 0; i < v.obstacleCount; ++i) {
        const Obstacle& o = v.obstacles[i];
        if (o.kind == ObstacleKind::Block || Handled(o)) continue;
        // Only what lies across the lane the body is in (or is moving to).
        // A swinging beam sweeps wider than its box at any one moment: slide under anything close.
        const float reach = o.halfSide + BodyHalfWidth + (o.kind == ObstacleKind::Slide ? SlideMargin : 0.0f);
        const bool inLane = std::fabs(v.z - o.side) < reach || std::fabs(p.targetZ - o.side) < reach;
        if (!inLane || o.ahead < -o.halfAhead) continue;
        if (o.kind == ObstacleKind::Jump) {
            // Places the middle of the jump over the obstacle's centre: at speed 2 with 0.6
            // seconds in the air, it jumps at 2 * (0.3 + 0.05) = 0.7 units. While airborne the
            // obstacle stays unhandled and can still be answered after landing.
            if (v.airborne || o.ahead > v.speed * (v.jumpAirTime * 0.5f + InputLag)) continue;
            // Marked before the mistake is rolled, so a missed jump stays missed instead of being
            // rolled again in the next frame.
            MarkHandled(o);
            if (!Errs()) p.swipe = Swipe::Jump;
            return;
        }
        // A slide is timed to the near edge, not the centre: at speed 2 it starts 2 * 0.1 + 0.04 =
        // 0.24 units before it.
        if (o.ahead - o.halfAhead > v.speed * (0.05f + InputLag) + 0.04f) continue;
        MarkHandled(o);
        if (!Errs()) p.swipe = Swipe::Slide;
        return;
    }
}

void RunnerBot::DecideTurn(const View& v, Plan& p) {
    if (!v.corner) return;
    // The decision is made once for each corner position. Deciding every frame would change sides
    // at a fork and roll the mistake again and again.
    if (Vector3::Distance(v.cornerPos, cornerDecidedFor_) > 1e-4f) {
        cornerDecidedFor_ = v.cornerPos;
        cornerSent_ = false;
        // A mistake means no swipe at all for this corner, not a turn the wrong way.
        if (Errs())
            cornerTurn_ = 0;
        else if (v.cornerType == 1)
            cornerTurn_ = 1;
        else if (v.cornerType == 2)
            cornerTurn_ = 2;
        else
            cornerTurn_ = std::uniform_int_distribution<int>(1, 2)(rng_);
    }
    if (cornerSent_ || cornerTurn_ == 0 || cooldown_ > 0) return;
    // Waits until well inside the window: with a turn distance of 1 the swipe goes out at 0.7,
    // leaving room for the input to be recognised.
    if (v.toTurn > v.turnWindow * 0.7f) return;
    cornerSent_ = true;
    p.swipe = cornerTurn_ == 1 ? Swipe::TurnLeft : Swipe::TurnRight;
}

void RunnerBot::SendSwipe(Swipe s, InputFeed& feed) {
    if (settings_.keyboard) {
        engine::KeyCode key = engine::KeyCode::None;
        switch (s) {
        // The keys the player's settings give.
        case Swipe::Jump:
            key = ::Settings::Key(SettingId::KeyJump);
            break;
        case Swipe::Slide:
            key = ::Settings::Key(SettingId::KeySlide);
            break;
        case Swipe::TurnLeft:
            key = ::Settings::Key(SettingId::KeyLeft);
            break;
        case Swipe::TurnRight:
            key = ::Settings::Key(SettingId::KeyRight);
            break;
        case Swipe::None:
            return;
        }
        feed.Key(key, true);
        feed.Key(key, false);
        // Decisions come before Act counts down, so 2 holds back swipes in the next two frames.
        cooldown_ = 2;
        return;
    }
    const float dpi = engine::Screen::dpi();
    // Scaled by the screen's density, since the thresholds are in inches: at 320 dpi the swipe is
    // 96 pixels long.
    const float len = SwipeInches * dpi;
    const Vector2 start{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    Vector2 end = start;
    switch (s) {
    case Swipe::Jump:
        end.y += len;
        break; // finger up
    case Swipe::Slide:
        end.y -= len;
        break; // finger down
    case Swipe::TurnLeft:
        end.x -= len;
        break; // finger to the left
    case Swipe::TurnRight:
        end.x += len;
        break;
    case Swipe::None:
        return;
    }
    // Down, move and up change the touch over three frames; the next swipe waits for them.
    feed.TouchDown(0, start);
    feed.TouchMove(0, end);
    feed.TouchUp(0, end);
    cooldown_ = 4;
}

void RunnerBot::Act(const Plan& p, InputFeed& feed) {
    // Counted down before sending, so a swipe sent in this frame keeps its full wait.
    if (cooldown_ > 0) --cooldown_;
    if (settings_.keyboard) {
        // Keys know only left, middle and right: a target of 0.1 holds the left arrow, and within
        // 0.04 of the middle both are released.
        const int want = p.targetZ > 0.04f ? -1 : p.targetZ < -0.04f ? 1 : 0;
        if (want != heldKey_) {
            // The old key is released before the new one is pressed, so the two arrows are never
            // held together.
            if (heldKey_ == -1) feed.Key(engine::KeyCode::LeftArrow, false);
            if (heldKey_ == 1) feed.Key(engine::KeyCode::RightArrow, false);
            if (want == -1) feed.Key(engine::KeyCode::LeftArrow, true);
            if (want == 1) feed.Key(engine::KeyCode::RightArrow, true);
            heldKey_ = want;
        }
        sentZ_ = p.targetZ;
    } else if (p.targetZ != sentZ_) {
        // Sideways acceleration that the controls turn into exactly this offset.
        const float sensitivity =
            GameInfo::PlayerSc && GameInfo::PlayerSc->CC ? GameInfo::PlayerSc->CC->ZTabletSensitivity : 0.1f;
        // Sent only when the target changes. A target of 0.15 with sensitivity 0.1 gives -1.5; the
        // sign is turned because positive Z lies to the left.
        feed.SetAcceleration({-p.targetZ / sensitivity, -1.0f, 0});
        sentZ_ = p.targetZ;
    }
    if (p.swipe != Swipe::None) SendSwipe(p.swipe, feed);
    if (p.morph) {
        if (settings_.keyboard) {
            feed.Key(::Settings::Key(SettingId::KeyMorph), true);
            feed.Key(::Settings::Key(SettingId::KeyMorph), false);
        } else {
            TapObject(MorphButton(), feed);
        }
    }
    // The lesson is answered by touching the button in keyboard mode too, unlike the morph above.
    if (p.lessonTap) TapObject(MorphButton(), feed);
    if (p.tapTarget) TapObject(p.tapTarget, feed);
    // The plan names only the kind of tap. The button is looked up here, and the tap is dropped if
    // the screen or its button is missing.
    if (p.tap == Tap::Resurrect && screen_ && screen_->RessBtn)
        TapObject(screen_->RessBtn->transform(), feed);
    if (p.tap == Tap::Skip && screen_ && screen_->SkipBtn) TapObject(screen_->SkipBtn->transform(), feed);
    if (p.tap == Tap::Video && screen_ && screen_->RVBtn) TapObject(screen_->RVBtn->transform(), feed);
}

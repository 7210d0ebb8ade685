/*
 * Turns command-line options into bot play: MakeAutorunBot only configures a bot for the game
 * scene, while RunBotMode plays a series of runs and reports them as JSON lines. RunBotMode checks
 * its options, reads the recording when it replays, sets up one engine and one run scene, then
 * plays the runs in turn in a single session. Each report is printed, added to Totals and, when
 * recording, stored with its inputs, random state and hash. A replay feeds those inputs and states
 * back and compares hashes, so the writing and reading code must agree on the file's layout.
 */
#include "app/veldaro/BotMode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/veldaro/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/bot/RunScene.h"
#include "game/bot/RunSession.h"
#include "game/bot/RunnerBot.h"
#include "game/core/GameInfo.h"

namespace veldaro {

namespace {
// Filled during static initialisation, so that the flags are registered before any function here
// looks them up. The middle field tells whether a flag carries a value; Number reads that value
// from `extra`.
const bool registered = [] {
    engine::AppHooks::AddFlag({"bot", false, "the bot plays whole runs"});
    engine::AppHooks::AddFlag({"runs", true, "number of bot runs (default 1)"});
    engine::AppHooks::AddFlag({"skill", true, "bot skill 0..1 (default 0.97)"});
    engine::AppHooks::AddFlag({"keyboard", false, "the bot uses keys instead of tilt and swipes"});
    engine::AppHooks::AddFlag({"bot-ignore-souls", false, "the bot picks lanes for safety only"});
    engine::AppHooks::AddFlag({"bot-resurrect", false,
                               "the bot resurrects by rewarded video where offered, else pays gems while it "
                               "can (default: skip); it skips objectives by video too"});
    engine::AppHooks::AddFlag(
        {"bot-share", false,
         "the bot shares the photo of every death from the share window before answering"});
    engine::AppHooks::AddFlag(
        {"bot-free-videos", false, "the menu bot watches the free-souls video at every menu visit"});
    engine::AppHooks::AddFlag({"bot-skip-task", true,
                               "the bot skips an objective by video on the pause screen once it has not "
                               "moved over this many looks, one a run (0: at the first look)"});
    engine::AppHooks::AddFlag({"max-run-seconds", true, "a run stops after this long (default 300)"});
    engine::AppHooks::AddFlag(
        {"bot-keep-gems", false, "the bot never pays the skip window for an objective it cannot reach"});
    engine::AppHooks::AddFlag({"record", true, "write the runs' inputs and seed to this file"});
    engine::AppHooks::AddFlag({"replay", true, "play the runs recorded in this file and check them"});
    return true;
}();

// 1000000, not 1e+06; 0.5 stays 0.5.
std::string Plain(double v) {
    char b[64];
    // Ten significant digits alone would turn 10000000000 into 1e+10, so whole values below 1e15
    // are written a second time without an exponent.
    std::snprintf(b, sizeof b, "%.10g", v);
    if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

// An absent flag counts as success and leaves `out` alone, so whatever the caller put there
// beforehand is the default. On failure `out` is also unchanged and the message names the accepted
// range.
bool Number(const engine::AppOptions& o, const char* flag, double lo, double hi, double& out,
            std::ostream& err) {
    if (!o.Has(flag)) return true;
    const std::string& v = o.extra.at(flag);
    try {
        std::size_t used = 0;
        const double d = std::stod(v, &used);
        // The whole text must be consumed: "5x" stops after one of two characters and is refused.
        // NaN fails both comparisons, and text that std::stod throws on ends at the same message.
        if (used == v.size() && d >= lo && d <= hi) {
            out = d;
            return true;
        }
    } catch (...) {
    }
    err << "veldaro: --" << flag << " needs a number from " << Plain(lo) << " to " << Plain(hi) << "\n";
    return false;
}

std::string Hex(uint64_t h) {
    // Sixteen hex digits and the terminator. The fixed width with leading zeros lets two hashes be
    // compared as text.
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", (unsigned long long)h);
    return b;
}

// Each event becomes a row of six values without names. EventsFromJson reads them by position, so
// the order here and there must change together.
nlohmann::json EventsToJson(const std::vector<InputEvent>& events) {
    nlohmann::json a = nlohmann::json::array();
    for (const InputEvent& e : events)
        a.push_back({e.frame, (int)e.kind, e.id, e.x, e.y, e.z});
    return a;
}

// Appends to `out` as it goes, so after a false result `out` may still hold the rows before the
// bad one; the caller has to drop them.
bool EventsFromJson(const nlohmann::json& a, std::vector<InputEvent>& out) {
    if (!a.is_array()) return false;
    for (const auto& row : a) {
        if (!row.is_array() || row.size() != 6 || !row[0].is_number_integer() ||
            !row[1].is_number_integer() || !row[2].is_number_integer() || !row[3].is_number() ||
            !row[4].is_number() || !row[5].is_number())
            return false;
        const int kind = row[1].get<int>();
        // Checked before the cast so that no number outside TouchDown..KeyUp becomes a Kind. A
        // kind added outside that span would be refused here on replay.
        if (kind < InputEvent::TouchDown || kind > InputEvent::KeyUp) return false;
        out.push_back({row[0].get<int>(), (InputEvent::Kind)kind, row[2].get<int>(), row[3].get<float>(),
                       row[4].get<float>(), row[5].get<float>()});
    }
    return true;
}

// Sums over the runs for the last JSON line. Add must be called once for each finished run; ToJson
// can be called at any point, even with no runs.
struct Totals {
    int runs = 0;
    double distance = 0;
    long tiles = 0, left = 0, right = 0, forks = 0, frames = 0;
    std::set<int> zones;
    std::map<std::string, int> ends;
    int fallsIntoGaps = 0, fallsOffTrack = 0;
    // One median per run, not per frame, so the total's msMedian is the median of the runs'
    // medians and a long run weighs no more than a short one.
    std::vector<double> medians;
    double worst99 = 0;

    void Add(const RunReport& r) {
        ++runs;
        distance += r.distance;
        tiles += r.tiles;
        left += r.cornersLeft;
        right += r.cornersRight;
        forks += r.forks;
        frames += r.frames;
        // The set keeps a zone once however many runs reached it, and lists the zones in ascending
        // order.
        zones.insert(r.zones.begin(), r.zones.end());
        ++ends[r.end];
        fallsIntoGaps += r.fellIntoGap;
        fallsOffTrack += r.fellOffTrack;
        medians.push_back(r.msMedian);
        worst99 = std::max(worst99, r.ms99);
    }
    nlohmann::json ToJson() const {
        // Sorts a copy, which keeps this method const and the stored order intact. The middle is
        // index size/2: of four medians the third smallest is reported, and with none the value is
        // 0.
        std::vector<double> m = medians;
        std::sort(m.begin(), m.end());
        return {{"total", true},
                {"runs", runs},
                {"distance", distance},
                {"tiles", tiles},
                {"corners", {{"left", left}, {"right", right}, {"fork", forks}}},
                {"zonesReached", std::vector<int>(zones.begin(), zones.end())},
                {"ends", ends},
                {"fallsIntoGaps", fallsIntoGaps},
                {"fallsOffTrack", fallsOffTrack},
                {"frames", frames},
                {"msMedian", m.empty() ? 0.0 : m[m.size() / 2]},
                {"ms99Worst", worst99},
                {"warnings", engine::Log::WarningCount()},
                {"errors", engine::Log::ErrorCount()}};
    }
};
} // namespace

AutorunBot MakeAutorunBot(const engine::AppOptions& o, std::ostream& err) {
    (void)registered;
    AutorunBot a;
    double runs = 0, skill = 0.97, maxSeconds = 300, stuckLooks = 3;
    // The checks are chained, so the first bad value stops them and only that one is reported.
    // They run even without --bot, because the limits below are also returned in that case.
    a.ok = Number(o, "runs", 1, 1e6, runs, err) && Number(o, "skill", 0, 1, skill, err) &&
           Number(o, "max-run-seconds", 1, 86400, maxSeconds, err) &&
           Number(o, "bot-skip-task", 0, 1000, stuckLooks, err);
    // The range check lets 2.5 through, and the cast to int further down would silently make it 2.
    if (a.ok && stuckLooks != std::floor(stuckLooks)) {
        err << "veldaro: --bot-skip-task needs a whole number of looks\n";
        a.ok = false;
    }
    a.runs = (int)runs;
    a.maxRunSeconds = (float)maxSeconds;
    // The limits are already filled in at this point; only the bot itself depends on --bot.
    if (!a.ok || !o.Has("bot")) return a;
    RunnerBot::Settings s;
    s.skill = (float)skill;
    s.keyboard = o.Has("keyboard");
    // Sets the lowest bit so that the bot's seed is never 0. An even seed and the next odd one
    // therefore give the same value: 6 and 7 both become 7.
    s.seed = o.seed | 1u;
    s.resurrectWithGems = o.Has("bot-resurrect");
    s.takeVideos = o.Has("bot-resurrect");
    // --bot-skip-task is enough to turn this on by itself. With only --bot-resurrect, the default
    // of 3 looks from above applies.
    s.skipByVideo = o.Has("bot-resurrect") || o.Has("bot-skip-task");
    s.stuckLooks = (int)stuckLooks;
    s.shareDeaths = o.Has("bot-share");
    // Goes into the returned struct, not the runner's settings: it is meant for the menu bot and
    // is independent of s.takeVideos, which follows --bot-resurrect.
    a.takeVideos = o.Has("bot-free-videos");
    s.steerForSouls = !o.Has("bot-ignore-souls");
    s.skipStuckObjectives = !o.Has("bot-keep-gems");
    a.bot = std::make_unique<RunnerBot>(s);
    return a;
}

bool CanWrite(const std::string& path, std::ostream& err) {
    std::error_code ec;
    // Must be asked before the probe, since opening for append creates a missing file.
    const bool existed = std::filesystem::exists(path, ec);
    {
        // Append mode leaves existing contents alone, where a plain output stream would empty the
        // file. The block closes the probe before the file may be removed.
        std::ofstream probe(path, std::ios::app);
        if (!probe) {
            err << "veldaro: cannot write " << path << " (" << std::strerror(errno) << ")\n";
            return false;
        }
    }
    // Removes only a file the probe itself created, so a start that fails later leaves no empty
    // recording behind.
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}

bool WantsBotMode(const engine::AppOptions& o) {
    // --autorun --bot plays the whole game scene instead (the game's start-up drives it).
    return (o.Has("bot") && !o.Has("autorun")) || o.Has("replay");
}

int RunBotMode(const engine::AppOptions& options, std::ostream& out, std::ostream& err) {
    (void)registered;
    double runs = 1, skill = 0.97, maxSeconds = 300;
    // Exit code 2 means a bad option value or a recording path that cannot be opened, both found
    // before an engine exists.
    if (!Number(options, "runs", 1, 1e6, runs, err) || !Number(options, "skill", 0, 1, skill, err) ||
        !Number(options, "max-run-seconds", 1, 86400, maxSeconds, err))
        return 2;
    // A recording that cannot be written fails now, not after the whole game.
    if (options.Has("record") && !veldaro::CanWrite(options.extra.at("record"), err)) return 2;
    uint32_t seed = options.seed;
    bool keyboard = options.Has("keyboard");
    // The limit is counted in frames at 60 a second, so 300 seconds become 18000 frames. The
    // largest accepted value gives 5184000, which fits an int.
    int maxFrames = (int)(maxSeconds * 60);

    // A replay takes everything from its file.
    std::vector<std::vector<InputEvent>> recorded;
    std::vector<std::string> recordedHashes;
    std::vector<engine::Random::State> recordedStarts;
    const bool replaying = options.Has("replay");
    if (replaying) {
        std::ifstream in(options.extra.at("replay"));
        // With exceptions turned off, malformed text yields a discarded value, and an unreadable
        // file yields null. Neither is an object, so both end in the same error below.
        const nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        bool ok = doc.is_object() && doc.value("seed", -1ll) >= 0 && doc.contains("runs") &&
                  doc["runs"].is_array() && doc.value("maxRunFrames", 0) > 0;
        if (ok) {
            seed = (uint32_t)doc["seed"].get<long long>();
            keyboard = doc.value("keyboard", false);
            maxFrames = doc["maxRunFrames"].get<int>();
            for (const auto& r : doc["runs"]) {
                // An entry is added to each of the three lists for every run, even after a
                // failure, so that one index always means the same run in all of them.
                recorded.emplace_back();
                ok = ok && r.is_object() && r.contains("events") &&
                     EventsFromJson(r["events"], recorded.back());
                // A missing hash does not reject the file. The run is still played and then counts
                // as a mismatch, because Hex always returns sixteen digits.
                recordedHashes.push_back(r.is_object() ? r.value("hash", std::string()) : std::string());
                engine::Random::State st{};
                const bool hasStart = r.is_object() && r.contains("random") && r["random"].is_array() &&
                                      r["random"].size() == 4;
                // The generator's state is four unsigned words. A run without exactly four is
                // refused, since it could not start from the recorded state.
                for (std::size_t w = 0; hasStart && w < 4; ++w) {
                    ok = ok && r["random"][w].is_number_unsigned();
                    if (ok) st[w] = r["random"][w].get<uint32_t>();
                }
                ok = ok && hasStart;
                recordedStarts.push_back(st);
            }
        }
        if (!ok) {
            err << "veldaro: " << options.extra.at("replay") << " is not a run recording\n";
            return 1;
        }
        // The file decides how many runs are played; --runs has no effect on a replay.
        runs = (double)recorded.size();
    }

    engine::Engine engine;
    engine.SetFixedFrameTime(HeadlessRunner::kFrameTime);
    // Seeded before the set-up hooks and the scene are run, so that random numbers drawn there
    // also follow from the seed.
    engine::Random::InitState((int)seed);
    for (const auto& setup : engine::AppHooks::setups())
        setup(engine, options);
    GameInfo::Reset();
    RunScene scene = RunScene::Build(engine.scene(), keyboard);
    if (!scene.ok) {
        err << "veldaro: the tile database did not load\n";
        return 1;
    }
    engine.RunFrame(); // start hooks

    RunnerBot bot({(float)skill, keyboard, seed, options.Has("bot-resurrect")});
    // A replay has no bot: its inputs come from the recorded events passed to PlayRun.
    RunSession session(engine, scene, replaying ? nullptr : &bot);
    session.SetMaxFrames(maxFrames);
    session.SetRecording(options.Has("record"));

    Totals totals;
    // The same keys are read back in the replay branch above, except "skill", which is kept for
    // information only.
    nlohmann::json recording = {{"seed", seed},
                                {"keyboard", keyboard},
                                {"skill", skill},
                                {"maxRunFrames", maxFrames},
                                {"runs", nlohmann::json::array()}};
    int mismatches = 0;
    for (int i = 0; i < (int)runs; ++i) {
        // Each replayed run gets its own recorded random state instead of depending on where the
        // run before it left the generator.
        RunReport r = replaying ? session.PlayRun(&recorded[(std::size_t)i], &recordedStarts[(std::size_t)i])
                                : session.PlayRun();
        nlohmann::json line = r.ToJson();
        if (replaying) {
            const bool same = recordedHashes[(std::size_t)i] == Hex(r.hash);
            line["replay"] = same ? "match" : "mismatch";
            if (!same) ++mismatches;
        }
        // std::endl flushes, so a reader on a pipe sees each run as soon as it ends.
        out << line.dump() << std::endl;
        totals.Add(r);
        if (options.Has("record"))
            recording["runs"].push_back({{"hash", Hex(r.hash)},
                                         {"frames", r.frames},
                                         {"random", r.randomStart},
                                         {"events", EventsToJson(r.events)}});
    }
    nlohmann::json total = totals.ToJson();
    total["seed"] = seed;
    if (replaying) total["replayMismatches"] = mismatches;
    out << total.dump() << std::endl;
    engine.Quit();

    if (options.Has("record")) {
        const std::string& path = options.extra.at("record");
        std::ofstream f(path, std::ios::trunc);
        f << recording.dump() << "\n";
        if (!f) {
            err << "veldaro: could not write " << path << "\n";
            return 1;
        }
    }
    // Reached only when the recording, if asked for, was written; a failed write has already
    // returned 1, even if there were mismatches.
    return mismatches ? 3 : 0;
}

} // namespace veldaro

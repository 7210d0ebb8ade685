/*
 * Plans one zone at a time as a queue of tiles with a parallel queue of soul lanes. GenSet fills
 * the tile order with drawn variants, then ProcessCoinPath gives each entry a lane code from the
 * obstacles the catalog reports, and TakeNext removes both from the front in step. NextZone picks
 * a zone from distance and tasks. The repetition history and the double-tile counter carry over
 * from one GenSet to the next.
 */
#include "game/track/TrackPlan.h"

#include "engine/math/Numeric.h"
#include "engine/math/Random.h"

using engine::Random;
using engine::Vector3;

namespace {
constexpr int kPasses = 13;
constexpr int kFirstSegment = 3;
constexpr int kLookAhead = 7;
constexpr int kZoneDraws = 51;

// Exact float comparison works here because entries are whole numbers converted from int.
bool InHistory(const std::array<Vector3, 4>& history, const Vector3& draw) {
    for (const Vector3& h : history)
        if (h.x == draw.x && h.y == draw.y && h.z == draw.z) return true;
    return false;
}
} // namespace

TrackPlan::TrackPlan() {
    ClearRepetitionHistory();
}

void TrackPlan::ClearRepetitionHistory() {
    for (Vector3& v : TileRepCheck)
        v = {-1, 0, 0};
}

Vector3 TrackPlan::TileRepCheckF(const Vector3& TrgTile) {
    // Entries count from 0 and the catalog from 1, hence the added ones.
    const int n = catalog_ ? catalog_->VariantCount((int)TrgTile.x + 1, (int)TrgTile.y + 1) : 0;
    Vector3 draw{TrgTile.x, TrgTile.y, (float)Random::Range(0, n)};
    // Below five variants repeats are allowed, since four remembered draws could cover the whole
    // type.
    if (n >= 5) {
        auto repeats = [&] { return InHistory(TileRepCheck, draw); };
        // With five variants the history can hold all of 1 .. n - 1; redrawing from there would
        // never end, so the first variant is taken instead.
        int freeRedraws = 0;
        for (int v = 1; v < n; ++v)
            if (!InHistory(TileRepCheck, {TrgTile.x, TrgTile.y, (float)v})) ++freeRedraws;
        // With n = 5 and variants 1 to 4 remembered, a draw of 3 becomes 0, which the full history
        // can't hold, so the loop below ends at once.
        if (freeRedraws == 0 && repeats()) draw.z = 0;
        while (repeats())
            draw.z = (float)Random::Range(1, n);
    }
    // Shifts from the oldest slot down so that no draw is overwritten before it is copied.
    for (std::size_t i = TileRepCheck.size() - 1; i > 0; --i)
        TileRepCheck[i] = TileRepCheck[i - 1];
    TileRepCheck[0] = draw;
    return draw;
}

void TrackPlan::GenSet(int Config, bool GenAddClearTiles, bool TampleTransition) {
    TileOrder.clear();
    const float z = (float)(Config - 1);
    curentZone = Config;
    // The transition opening is config 1, type 1, variant 4, whatever Config is; neither opening
    // enters the history.
    TileOrder.push_back(TampleTransition ? Vector3{0, 0, 3} : Vector3{z, 4, 0});
    if (GenAddClearTiles)
        for (int c = 0; c < 4; ++c)
            TileOrder.push_back(TileRepCheckF({z, 0, 0}));
    int i = 0, k = kFirstSegment;
    for (int pass = 0; pass < kPasses; ++pass) {
        // i grows by 2 a pass: with k = 3 it runs 0, 2, 4, so two passes lay tiles before one
        // turns to types 2 to 4. A later k of 1 or 2 allows a single pass.
        if (i < k) {
            TileOrder.push_back(TileRepCheckF({z, 6, 0}));
            const int r = Random::Range(0, 10);
            TileOrder.push_back(TileRepCheckF({z, 0, 0}));
            // r is 0 to 9, so a chance of 5 adds the second tile for 6 to 9, four times in ten; a
            // higher chance makes it rarer.
            if (r > DoubleCleanTileChance) TileOrder.push_back(TileRepCheckF({z, 0, 0}));
            i += 2;
        } else {
            TileOrder.push_back({z, (float)Random::Range(1, 4), 0});
            k = Random::Range(1, CornerRate);
            i = 0;
        }
        ++DoubleCleanTileCounter;
        if (DoubleCleanTileProgress)
            DoubleCleanTileChance =
                engine::TruncToInt(DoubleCleanTileProgress((float)DoubleCleanTileCounter));
    }
    TileOrder.push_back({z, 5, 0});
    ProcessCoinPath();
}

bool TrackPlan::Blocks(std::size_t index, int lane) const {
    if (!catalog_) return false;
    const Vector3& e = TileOrder[index];
    const auto lanes = catalog_->LaneSetup((int)e.x + 1, (int)e.y + 1, (int)e.z + 1);
    return lanes[lane] == CoinSet::Obstacle;
}

// At each index equal to next, a lane is chosen for the stretch up to its first obstacle, at most
// seven entries; the indexes in between repeat it. A soul-free entry separates two stretches. With
// all lanes free from entry 0, entries 0 to 5 carry souls, 6 is the gap and 7 chooses again.
void TrackPlan::ProcessCoinPath() {
    TileCoinOrder.clear();
    const std::size_t count = TileOrder.size();
    std::size_t next = 0;
    int lane = 0;
    bool gapAtEnd = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != next) {
            if (gapAtEnd && next == i + 1) {
                TileCoinOrder.push_back(NoSouls);
                gapAtEnd = false;
            } else {
                TileCoinOrder.push_back(lane);
            }
            continue;
        }
        std::array<std::size_t, 3> depth{};
        bool capReached = false;
        for (int L = 0; L < 3; ++L) {
            std::size_t d = i;
            while (!Blocks(d, L) && d != count - 1 && d - i < kLookAhead) {
                ++d;
                if (d - i >= kLookAhead) capReached = true;
            }
            depth[L] = d - i;
        }
        const bool allBlocked = depth[0] == 0 && depth[1] == 0 && depth[2] == 0;
        // The last entry has depth 0 in every lane, so a choice made there yields no souls and
        // next still advances.
        if (allBlocked || (i >= 1 && TileCoinOrder[i - 1] != NoSouls)) {
            lane = NoSouls;
            next = i + 1;
        } else {
            // The strict comparisons give a two-way tie to the lower lane. A three-way tie is
            // drawn: lane 1 comes up six times in ten, lanes 0 and 2 twice each.
            lane = 0;
            if (depth[1] > depth[0]) lane = 1;
            if (depth[2] > depth[lane]) lane = 2;
            if (depth[0] == depth[1] && depth[1] == depth[2]) {
                const int r = Random::Range(0, 10);
                lane = r >= 6 ? 1 : Random::Range(0, 3);
            }
            next = i + depth[lane];
        }
        if (capReached && next == i + 1) {
            TileCoinOrder.push_back(NoSouls);
            gapAtEnd = false;
        } else {
            TileCoinOrder.push_back(lane);
            gapAtEnd = capReached;
        }
    }
}

int TrackPlan::NextZone(float distance, std::span<const ZoneTask> tasks) {
    auto reachable = [&](int location) {
        if (location == 1) return true;
        if (location == 2) return distance > RockZoneFromM;
        if (location == 3 || location == 4) return distance > LavaZoneFromM;
        return false;
    };
    int b = 1;
    for (int attempt = 0; attempt < kZoneDraws; ++attempt) {
        b = Random::Range(1, 5);
        for (const ZoneTask& task : tasks) {
            if (task.Completed || task.Location < 1 || !reachable(task.Location)) continue;
            // The first open, reachable task replaces the draw about half the time; the break
            // keeps later tasks out of this attempt.
            if (Random::Range(-1.0f, 1.0f) <= 0) b = task.Location;
            break;
        }
        switch (b) {
        case 1:
            if (curentZone != 1) return 1;
            // Zone 1 may follow itself only while neither distance threshold has been passed.
            if (distance <= RockZoneFromM && distance <= LavaZoneFromM) return 1;
            break;
        case 2:
            if (curentZone != 2 && distance > RockZoneFromM) return 2;
            break;
        case 3:
        case 4:
            if (curentZone != b && distance > LavaZoneFromM) return b;
            break;
        default:
            break;
        }
    }
    // The attempt limit bounds the search; after 51 refusals the last draw is returned as it is.
    return b;
}

bool TrackPlan::TakeNext(Vector3& entry, int& coinCode) {
    if (TileOrder.empty()) return false;
    entry = TileOrder.front();
    TileOrder.erase(TileOrder.begin());
    coinCode = NoSouls;
    if (!TileCoinOrder.empty()) {
        coinCode = TileCoinOrder.front();
        TileCoinOrder.erase(TileCoinOrder.begin());
    }
    return true;
}

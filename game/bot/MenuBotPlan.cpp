// The menu bot's spending plan, read from what the menu shows: the totals, the roster's prices and
// the objectives of the next level; and the gem booster's taps that carry it out.
#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/bot/MenuBot.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/ChallengeController.h"
#include "game/challenge/MainTask.h"
#include "game/challenge/SubTask.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/menu/BoostBuild.h"
#include "game/menu/CharacterShop.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_DimondIndiSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/stats/Core_SesStatControlSc.h"

namespace {

constexpr int BoosterMax = 6;

struct Wants {
    int boostSouls = 0; // souls an open objective still wants spent on boosts
    bool beast = false; // an open objective counts time in beast form, or gems put on it
    int skipPrice = 1;  // gems the skip window asks for this challenge's objectives
};

bool Open(const MainTask* t) {
    return t && !t->isCompleted && t->counter < t->limmit;
}

bool WantsBeast(const MainTask& t) {
    if (t.IsGemsTask()) return true;
    if (!t.subTask) return false;
    const SubTask::Type k = t.subTask->type;
    return k == SubTask::TYPE_SUB_ANIM_FORM || k == SubTask::TYPE_SUB_ANY_ANIM_FORM ||
           k == SubTask::TYPE_SUB_WHILE_MONSTER;
}

Wants CurrentWants() {
    Wants w;
    ChallengeController* cc = ChallengeController::Instance();
    const std::shared_ptr<Challenge> ch = cc ? cc->challenge() : nullptr;
    if (!ch) return w;
    w.skipPrice = std::max(1, ch->difficulty / 40 + 1);
    for (const auto& t : ch->tasks) {
        if (!Open(t.get())) continue;
        if (t->type == MainTask::TASK_SPEND_SOUL)
            // At least a boost or two's worth, so the last few souls of the task can be met.
            w.boostSouls = std::max({w.boostSouls, (int)std::ceil(t->limmit - t->counter), 750});
        if (WantsBeast(*t)) w.beast = true;
    }
    return w;
}

// The souls price of the cheapest character still for sale for souls; 0 when none is left.
int NextCharacterPrice(const Core_CharacteReaderSc& cr) {
    int best = 0;
    for (const Character& c : cr.CharacterData) {
        if (Core_CharacteReaderSc::IsOwned(c)) continue;
        const CharacterShop::Offer o = CharacterShop::OfferFor(c, 0, 0);
        if (o.forSale && o.gems == 0 && o.souls > 0 && (best == 0 || o.souls < best)) best = o.souls;
    }
    return best;
}

} // namespace

MenuBot::Budget MenuBot::Plan(Menu_MainSc& menu) const {
    Budget b;
    if (!menu.SSC) return b;
    const int souls = menu.SSC->Cur_Souls.GetValue();
    const int gems = menu.SSC->Cur_Gems.GetValue();
    const Wants w = CurrentWants();
    int keep = settings_.soulReserve;
    if (settings_.saveForCharacters && menu.CR) keep = std::max(keep, NextCharacterPrice(*menu.CR));
    // The savings are broken into only for what an objective still asks to be spent on boosts.
    b.souls = std::max({0, souls - keep, std::min(souls - settings_.soulReserve, w.boostSouls)});
    if (w.beast) {
        // Two skips' worth stays: gems come slowly, and a skip is what unblocks a level.
        const int spare = std::max(0, gems - 2 * w.skipPrice);
        // Gem boosts already in the build stay paid for; the booster takes what is left, up to six.
        int inBuild = 0;
        if (menu.CC && menu.BD) inBuild = BoostBuild::Of(menu.CC->ActiveBoostPowers, menu.BD->BoostData).gems;
        b.booster = std::clamp(spare - inBuild, 0, BoosterMax);
        b.gems = spare - b.booster;
    }
    return b;
}

engine::GameObject* MenuBot::BoosterMove(Menu_MainSc& menu) {
    Menu_DimondIndiSc* di = menu.DI;
    if (!di || di->Btn.size() < 3) return nullptr;
    auto button = [&](std::size_t i) { return di->Btn[i] ? di->Btn[i]->gameObject() : nullptr; };
    const int want = Plan(menu).booster;
    if (di->CurrentIndi == want) return di->MenuOpend ? button(0) : nullptr; // done: closed again
    if (!di->MenuOpend) return button(0);
    return button(di->CurrentIndi < want ? 1 : 2);
}

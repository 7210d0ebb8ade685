/*
 * Refreshes the statistics, the level and the runner's boost slots when the main menu is asked to
 * build. The build routine runs through without waiting and skips a controller it cannot find.
 */
#include "game/placeholders/Menu_MainSc.h"

#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_MainSc);

engine::Routine Menu_MainSc::IniMainMenuScene(bool AfterRun) {
    ++menuBuilds;
    lastAfterRun = AfterRun;
    if (auto* ssc = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl))
        ssc->UpdateCurrentStats();
    if (auto* lc = engine::GameObject::FindComponent<Core_LevelControlSc>(SceneNames::SceneControl))
        lc->UpdateLevel();
    UpdateBoostBuild();
    co_return;
}

void Menu_MainSc::UpdateBoostBuild() {
    auto* reader = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    Core_CharacterControllerSc* runner = GameInfo::PlayerSc;
    // Without a runner or a valid active character the slots keep their old contents.
    if (!reader || !runner || reader->ActiveChar < 0 ||
        reader->ActiveChar >= static_cast<int>(reader->CharacterData.size()))
        return;
    auto& slots = runner->ActiveBoostPowers;
    slots[0] = reader->CharacterData[reader->ActiveChar].BoostPower;
    // If the character's power equals slot 2, slot 2 becomes None and slot 3 is not examined. A
    // character power of None changes nothing here.
    for (int i = 1; i < 4; ++i)
        if (slots[i] == slots[0]) {
            slots[i] = BoostPower::None; // only the first duplicate
            break;
        }
}

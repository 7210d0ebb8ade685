#include "game/placeholders/Menu_MainSc.h"

#include "engine/scene/GameObject.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"

REGISTER_COMPONENT(Menu_MainSc);

engine::Routine Menu_MainSc::IniMainMenuScene(bool AfterRun) {
    ++menuBuilds;
    lastAfterRun = AfterRun;
    if (auto* ssc = engine::GameObject::FindComponent<Core_SesStatControlSc>("SceneControl"))
        ssc->UpdateCurrentStats();
    if (auto* lc = engine::GameObject::FindComponent<Core_LevelControlSc>("SceneControl")) lc->UpdateLevel();
    co_return;
}

/*
 * Writes an objective's text and progress to its display object, skipping whichever child is
 * missing.
 */
#include "game/menu/ObjectiveLine.h"

#include "engine/math/Mathf.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "game/utils/SceneNames.h"

void ObjectiveLine::Show(engine::GameObject* display, const ObjectiveLine& line) {
    if (!display) return;
    engine::Transform* root = display->transform();
    // 30 of 120 gives 0.25; a limit of zero or less counts as done and also avoids dividing by
    // zero.
    const float share = line.limmit > 0 ? engine::Mathf::Clamp01(line.counter / line.limmit) : 1.0f;
    if (engine::Transform* t = root->Find(SceneNames::ObjectiveText))
        if (auto* tm = t->gameObject()->GetComponent<engine::TextMesh>())
            tm->text = line.message + "\n" +
                       engine::ToString((int)engine::Mathf::Min(line.counter, line.limmit)) + " / " +
                       engine::ToString((int)line.limmit);
    if (engine::Transform* bar = root->Find("Bar")) {
        engine::Vector3 s = bar->localScale();
        // The small minimum keeps the bar's scale from reaching zero.
        s.x = engine::Mathf::Max(share, 0.001f);
        bar->SetLocalScale(s);
    }
}

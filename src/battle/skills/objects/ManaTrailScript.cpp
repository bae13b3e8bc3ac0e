#include "src/battle/skills/objects/ManaTrailScript.h"

#include "src/foundation/TweenHelpers.h"

void ManaTrailScript::OnEnable() {
    for (const engine::Handle<engine::GameObject>& glow : GlowPS)
        if (engine::GameObject* part = glow.Get()) part->SetActive(true);
    // Not tied to this object: each part is looked up again when the time comes.
    ZVTool::ScheduleCallback(GLOW_TIME, [glows = GlowPS] {
        for (const engine::Handle<engine::GameObject>& glow : glows)
            if (engine::GameObject* part = glow.Get()) part->SetActive(false);
    });
}

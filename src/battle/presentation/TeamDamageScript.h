#pragma once
// The HUD's team damage: the combined damage stat of the living heroes. It redraws when a
// bonus changes, a hero dies or comes back, and when an effect is added to or removed from a
// hero; any number of changes in one frame give one redraw, at the frame's end.
//
// It changes nothing in the battle. It sets itself up again at every battle start.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVText.h"

class HeroScript;

class TeamDamageScript : public engine::Component {
public:
    // ---- parts (set by BuildTeamDamage) ----
    engine::Handle<ZVText> totalDamageText;

    /// Listens to the effects of the battle's heroes (a copy of the list as it is now).
    void RegisterDelegates();
    /// Stops listening to those heroes' effects.
    void UnregisterDelegates();
    /// Asks for a redraw at the end of this frame, unless one is pending or the display is
    /// hidden.
    void RefreshHeroDamage();
    /// Shows the summed HeroDamage of the living heroes now.
    void RefreshHeroDamageDisplay();

    /// A damage sum as shown: one decimal (half to even) below 10, whole and cut from 10 up.
    static std::string DamageText(float sum);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnNewGame();

    engine::RoutineHandle refreshDamageRoutine;
    std::vector<engine::Handle<HeroScript>> allHeroes;
    std::vector<engine::Subscription> heroSubscriptions;
    engine::Subscription newGame, bonusUpdated, heroResurrected, heroDied;
};

/// The display under `parent` at `position`; part of the HUD template.
TeamDamageScript* BuildTeamDamage(engine::Transform& parent, engine::Vec3 position);

#pragma once
// The compact team HP bar in the HUD's bottom frame: the hero team's HP as a fill and a
// "TEAM_HP" text, read five times a second while the game is in the battle state.
//
// It polls rather than listens, so it shows every change of the team's HP, whatever made it
// and whether or not anything announced it. It reads what the team bar of the top bar reads
// (ReadTeamHP: the heroes' HP over their maximum HP), so both move as the team is hurt.
// Entering the battle state shows it and restarts the polling; any other state hides it and
// stops the polling.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVText.h"

class TeamHealthScript : public engine::Component {
public:
    /// Seconds between two readings of the team's HP.
    static constexpr double PollSeconds = 0.2;

    engine::Handle<ZVText> healthText;
    /// The fill's left end, scaled by the HP share; the sprite spans its 0..1.
    engine::Handle<engine::GameObject> fill;
    /// The frame, the fill and the text: hidden outside the battle state. The script's own
    /// object stays up, so it hears every change of state.
    engine::Handle<engine::GameObject> content;

    /// Shows the bar in the battle state, hides it (and stops the polling) in any other.
    void OnGameStateChanged(GameState state);
    float FillFraction() const;
    /// Whether the bar is to be seen now.
    bool Shown() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// Redraws the text and the fill from the team's HP now; nothing outside a battle.
    void Draw();
    /// (Re)starts the polling, which runs only while the HUD's bar is up.
    void StartPolling();
    engine::Routine Poll();

    engine::RoutineHandle polling;
    engine::Subscription stateChanged;
};

/// Builds the bar's parts under `parent` at `position` (centred there); part of the HUD template.
TeamHealthScript* BuildTeamHealthPoll(engine::Transform& parent, engine::Vec3 position);

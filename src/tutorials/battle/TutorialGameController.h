#pragma once
// The tutorial battle's own part: the steps of the four scripted battles on top of an
// ordinary battle in its tutorial mode (CoreGameTutorialMode.h).
//
// The battle itself (its board, hero, balls, aimer and snapping, enemies, turn and barrier) is
// the real one; this component, made on the battle's root by the script as it starts, holds
// only what a script adds: its steps, its waits with their longer cap, the fixed enemy HP it
// hands the mode, and the rule that a tutorial cannot be lost (every hero dead at a player
// turn's start: an alert once, and the heroes come back). It goes with the battle's root, and
// with it its routines (the battle's) and its subscriptions; the wait handles it took and did
// not give back are given back as it goes, so no barrier waits for a step that was cut off.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/tutorial/TutorialID.h"

class EnemyScript;
class HeroActiveSkillButtonScript;
class TutorialAnimationScript;
class TutorialHandView;

namespace Tutorials {

class TutorialHUD;
class TutorialTransitionAnimation;
class TutorialTargeter;
class TutorialVictoryPanel;

/// One of the four scripted battles, 1 to 4: the opening, aiming, the skill, a full fight.
struct TutorialBattle {
    int number = 1;

    /// The battle of the tutorial `id` (CoreGame1 to CoreGame4); none for another tutorial.
    static std::optional<TutorialBattle> Of(TutorialID id);
};

class TutorialGameController : public engine::Component {
public:
    /// The cap of every wait of a script, in seconds: a step that never gives its handle back
    /// holds the battle up this long at most.
    static constexpr float MAX_WAIT_TIME = 60.0f;
    /// The HP every enemy gets while the fixed HP is in force; the aiming lesson's knights more.
    static constexpr float TutorialHP = 6.0f;
    static constexpr float KnightHP = 12.0f;
    /// The full fight's hero: its ball damage and count.
    static constexpr float FullFightBallDamage = 6.0f;
    static constexpr int FullFightBallCount = 3;
    /// The heroes' entrance: card and figure this much larger, one hero after another this
    /// many seconds apart.
    static constexpr float HeroEnterScale = 1.25f;
    static constexpr double HeroEnterStagger = 0.05;
    /// The two ball sizes ToggleBallScale switches between; a lesson starts with the larger.
    static constexpr float BallScales[2] = {1.0f, 1.15f};
    /// The opening's walk onto the field: seconds, units up, the walk's animation speed.
    static constexpr float WalkOnSeconds = 1.5f, WalkOnDistance = 4.5f, WalkOnAnimationSpeed = 2.0f;
    /// The opening's end: the music and the board fade out over this many seconds.
    static constexpr float OpeningFadeSeconds = 1.0f;
    /// Told when a battle's script completes its lesson.
    using Completed = std::function<void()>;

    /// Sets the component up for `battle` of the running battle `controller`, with its HUD.
    void Init(CoreGameController& controller, const TutorialBattle& battle, Completed completed);
    /// Starts the script of the battle this component was set up for, on this component under
    /// the battle's tag; the battle's routine awaits the handle, so the script's end (or its
    /// stop by a skip) ends the battle, behind the tutorial's own doors (ExitTutorial).
    engine::RoutineHandle Play();
    /// The tutorial's doors close over the battle as the battle's ordinary way out begins
    /// behind them; they open on the menus once the battle has ended (OnGameEnd) and go. They
    /// stand under the HUD, in front of the game's transition, so the battle's clean-up does
    /// not take them. Once per battle.
    void ExitTutorial();
    /// The tutorial's doors while they show.
    TutorialTransitionAnimation* Transition() const { return transition_.Get(); }
    /// In front of the game's own transition (which stands at -95 under the HUD).
    static constexpr float TransitionZ = -96;
    /// As the doors close the board's camera zooms to the HUD camera's size over this many
    /// seconds (ease out sine); it gets its own size back once the game's transition behind the
    /// doors has closed and opened again.
    static constexpr float ExitZoomSeconds = 1.5f;

    /// The opening cutscene goes (its wait given back with it) and the music starts again
    /// without its intro; nothing when no cutscene plays.
    void SkipIntroAnimation();
    /// Ends the lesson now, as its last step would: completed (once) and the script stopped.
    void SkipTutorial();
    /// Passes the player's turn: the wait for a shot ends without one, balls still out go.
    void SkipTurn();
    /// Whether the lesson was completed, by its steps or by a skip.
    bool LessonCompleted() const { return lessonCompleted_; }
    TutorialHUD* HUD() const { return hud_.Get(); }
    /// The opening cutscene while it plays; null before, after, and in the other battles.
    TutorialAnimationScript* IntroAnimation() const { return intro_.Get(); }
    /// The full fight's victory panel while it shows.
    TutorialVictoryPanel* VictoryPanel() const { return victoryPanel_.Get(); }

    /// A wait handle of the battle's barrier, given back when this component goes at the latest.
    CoreGameController::WaitHandle Wait();
    /// The battle's barrier with the script's cap.
    engine::Routine WaitForAll();
    /// Whether no enemy is left that a lesson must beat (pawns and scenery do not count).
    bool AllEnemiesDead() const;
    /// Player turn, enemy turn and the turn's end, until no enemy is left; then `completion`.
    engine::Routine ScriptedTurns(std::function<engine::Routine()> completion);

    /// The cell of the enemy the skill lesson marks: every pick lands on it.
    static constexpr int SkillTargetColumn = 3, SkillTargetRow = 7;
    /// The enemy the skill lesson marks: the one at its cell, else the first left; null when
    /// the board has none.
    EnemyScript* SkillLessonTarget() const;
    /// Whether the skill lesson is over (the comet has landed, or the lesson could not run).
    bool InitialSkillCompleted() const { return initialSkillCompleted_; }
    /// The skill lesson's hand while it shows.
    TutorialHandView* SkillLessonHand() const { return lessonHand_.Get(); }
    /// After the pick's preview is cancelled, the hand comes back to the marked enemy this
    /// many seconds later, unless a target shows again first.
    static constexpr double HandReturnSeconds = 1.0;
    /// The aim marker while it shows: the aiming lesson's spot, the skill lesson's enemy.
    TutorialTargeter* Targeter() const { return targeter_.Get(); }
    /// The aim came onto the marker, or left it.
    void OnSnapEnteredHandler();
    void OnSnapExitHandler();

    /// The heroes' entrance, once per battle: each hero's card, larger, then the hero, larger
    /// and without its HP bar; each gives its wait back when its spawn animation ends.
    void PlayHeroEnterAnimation();
    /// Switches the balls between their two sizes (BallScales); every ball made from now on,
    /// and every ball out, takes the new one.
    void ToggleBallScale();
    float BallScale() const { return BallScales[ballScaleIndex_]; }

    int Battle() const { return battle_.number; }
    /// Player turns the script has played, plus one (1 before the first).
    int Turn() const { return turn_; }
    bool HeroDeathPanelShown() const { return heroDeathPanelShown_; }

protected:
    void OnDestroy() override;

private:
    engine::Routine Run();
    /// The script (or its skip), then the exit.
    engine::Routine RunThenExit();
    /// Tells the caller the lesson is done, the first time only.
    void CompleteLesson();
    // the four scripts (TutorialScripts.cpp)
    engine::Routine PlayIntroAnimation();
    /// Shows or hides the battle's own bars (score, team HP, options, skill buttons).
    void ShowBattleHUD(bool shown);
    engine::Routine CoreGameTutorial1();
    engine::Routine CoreGameTutorial2();
    engine::Routine CoreGameTutorial3();
    engine::Routine CoreGameTutorial4();
    engine::Routine CoreGame4Complete();
    /// The opening's close: the music and the board fade out, then the lesson completes.
    engine::Routine FadeAndEndTutorial1();
    void ScaleBalls();
    engine::Routine PlaceAimingLessonEnemies();
    void SetSnapTarget(int column, int row);
    engine::Routine Complete();
    // the skill lesson (TutorialSkillLesson.cpp)
    engine::Routine SkillLesson();
    /// The hand at `button`, else at `enemy`; no hand for neither.
    void PointSkillLessonHandAt(HeroActiveSkillButtonScript* button, EnemyScript* enemy);
    void DropSkillLessonHand();
    /// The marker on `enemy`, red until the pick aims at an enemy.
    void MarkSkillLessonTarget(EnemyScript& enemy);
    /// The hand and the marker go.
    void ClearSkillLessonPointing();
    void DarkenBoardForSkillButton(bool darken);

    /// At a player turn's start with every hero dead: the alert once, the heroes back.
    void CheckHeroDeath();
    void ResurrectHeroes();
    /// The battle's mode; null once the battle has ended.
    CoreGameTutorialMode* Mode() const;

    engine::Handle<CoreGameController> controller_;
    TutorialBattle battle_;
    Completed completed_;
    int turn_ = 1;
    bool heroDeathPanelShown_ = false;
    std::vector<CoreGameController::WaitHandle> waits_;
    std::vector<engine::Subscription> subscriptions_;
    engine::RoutineHandle script_;
    engine::Handle<TutorialHUD> hud_;
    engine::Handle<TutorialAnimationScript> intro_;
    engine::Handle<TutorialVictoryPanel> victoryPanel_;
    bool lessonCompleted_ = false;
    engine::Handle<TutorialHandView> lessonHand_;
    engine::Handle<TutorialTargeter> targeter_;
    bool initialSkillCompleted_ = false;
    bool heroesEntered_ = false;
    engine::Handle<TutorialTransitionAnimation> transition_;
    int ballScaleIndex_ = 0;
};

}  // namespace Tutorials

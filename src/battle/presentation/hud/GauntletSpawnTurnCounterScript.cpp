/*
 * Shows the stage effect of a gauntlet battle as a tappable icon, with a turn count when the
 * effect has a cooldown. Each new game hands over the game type and a copy of the effect, which
 * decide whether the button shows and which events are listened to. Player turn starts refresh
 * that copy and its count, and a tap opens the description panel from it. Disabling drops the tap
 * and turn subscriptions, and enabling takes them again from the stored state.
 */
#include "src/battle/presentation/hud/GauntletSpawnTurnCounterScript.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameGauntlet.h"
#include "src/battle/presentation/BannerParts.h"
#include "src/ui/GauntletStageEffectDescriptionPanelScript.h"

namespace {

/// The running battle's stage effect, or none.
const GauntletStageEffect* CurrentStageEffect(const CoreGameController& battle) {
    // A battle may have no session, and a session no gauntlet. Either case ends in null, which
    // callers take as no effect.
    const BattleSession* session = battle.Session();
    const CoreGameGauntlet* gauntlet = session ? session->Gauntlet() : nullptr;
    return gauntlet ? gauntlet->CurrentStageEffect() : nullptr;
}

}  // namespace

// True guarantees that stageEffect holds a value. InitGauntlet and Listen dereference it on the
// strength of this check.
bool GauntletSpawnTurnCounterScript::showButton() const {
    return gameType == GameType::Gauntlet && stageEffect && stageEffect->CurrentEffectType != GauntletStageEffectType::None;
}

// The new-game subscription is not dropped in OnDisable, so a game that begins while the component
// is disabled still updates the stored state. OnEnable then shows it.
void GauntletSpawnTurnCounterScript::Awake() {
    Show(false);
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame = battle->Events().OnNewGame.Subscribe([this] { InitGauntlet(); });
}

void GauntletSpawnTurnCounterScript::OnEnable() {
    Show(showButton());
    Listen();
}

void GauntletSpawnTurnCounterScript::OnDisable() {
    click.Reset();
    turnStart.Reset();
}

// Switches the look's object, which in the built template is a child of the script's own. Hiding
// it therefore leaves the script enabled and able to receive the next new game.
void GauntletSpawnTurnCounterScript::Show(bool shown) {
    if (engine::GameObject* look = button.Get()) look->SetActive(shown);
}

void GauntletSpawnTurnCounterScript::InitGauntlet() {
    const CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    InitGauntlet(battle->State().GameType, CurrentStageEffect(*battle));
}

void GauntletSpawnTurnCounterScript::InitGauntlet(GameType type, const GauntletStageEffect* effect) {
    // Dropped before the early return below, so a game without a stage effect keeps no listeners
    // from the one before.
    click.Reset();
    turnStart.Reset();
    gameType = type;
    // Stored by value, so the caller's pointer need not outlive this call.
    stageEffect = effect ? std::optional<GauntletStageEffect>(*effect) : std::nullopt;
    Show(showButton());
    if (!showButton()) return;
    if (engine::SpriteRenderer* icon = stageEffectIcon.Get())
        icon->SetSprite(std::string(kStageEffectIconCollection), GauntletStageEffectIconName(stageEffect->CurrentEffectType));
    if (ZVText* count = spawnTurnCounterText.Get()) count->gameObject().SetActive(stageEffect->HasCooldown);
    if (engine::GameObject* badge = expiryBadgeGO.Get()) badge->SetActive(stageEffect->HasCooldown);
    if (stageEffect->HasCooldown) UpdateSpawnCounterText();
    Listen();
}

// InitGauntlet may run while the component is inactive. Nothing is subscribed then, and OnEnable
// calls this again.
void GauntletSpawnTurnCounterScript::Listen() {
    if (!showButton() || !IsActiveAndEnabled()) return;
    if (engine::Clickable* tap = stageEffectButton.Get())
        click = tap->onClick.Subscribe([this] { OnClickHandler(); });
    CoreGameController* battle = BattleLink::Of(*this);
    // Only an effect with a cooldown follows the turns. For others the copy stays as InitGauntlet
    // took it.
    if (battle && stageEffect->HasCooldown)
        turnStart = battle->Events().OnTurnStartPlayer.Subscribe([this] { UpdateSpawnCounterText(); });
}

void GauntletSpawnTurnCounterScript::UpdateSpawnCounterText() {
    // The count is the live effect's when the battle has one; the one shown at the start else.
    if (const CoreGameController* battle = BattleLink::Of(*this))
        if (const GauntletStageEffect* live = CurrentStageEffect(*battle)) stageEffect = *live;
    // Reached with no value when neither the battle nor an earlier game supplied an effect, in
    // which case the text is left alone.
    if (!stageEffect) return;
    if (ZVText* count = spawnTurnCounterText.Get()) count->SetText(std::to_string(stageEffect->CooldownTimer));
}

// The panel gets the stored copy, which for a cooldown effect is as recent as the last player turn
// start.
void GauntletSpawnTurnCounterScript::OnClickHandler() {
    if (stageEffect) GauntletStageEffectDescriptionPanelScript::Create(*stageEffect);
}

// ---- template -------------------------------------------------------------------------------

namespace {

constexpr float kButtonSize = 1.2f;
constexpr int kButtonOrder = 12;

}  // namespace

GauntletSpawnTurnCounterScript* BuildGauntletSpawnTurnCounter(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("GauntletStageEffectButton", &parent);
    root->SetActive(false);  // the script takes its parts as it wakes
    root->transform().SetLocalPosition(position);
    engine::GameObject* shown = engine::GameObject::Create("Button", &root->transform());
    engine::SpriteRenderer* icon =
        bannerparts::Sprite(shown->transform(), "Icon", {std::string(kStageEffectIconCollection), ""}, {kButtonSize, kButtonSize}, {}, kButtonOrder);
    // The tap area matches the icon's size; both use kButtonSize and should change together.
    icon->gameObject().AddComponent<engine::BoxCollider2D>(engine::Vec2{kButtonSize, kButtonSize});
    auto* tap = icon->gameObject().AddComponent<engine::Clickable>();
    engine::SpriteRenderer* badge = bannerparts::Sprite(shown->transform(), "ExpiryBadge", {"EnemyUI", "expiryBadgeHigh"},
                                                        {0.6f, 0.6f}, {0.45f, -0.45f, -0.01f}, kButtonOrder + 1);
    // Orders 12, 13 and 14 stack the icon, its badge and the count, so the number stays readable
    // on the badge.
    ZVText* count = bannerparts::Label(shown->transform(), "Count", {0.45f, -0.45f, -0.02f}, 0.4f, kButtonOrder + 2);
    count->skipLocalization = true;

    auto* script = root->AddComponent<GauntletSpawnTurnCounterScript>();
    script->button = shown->handle();
    script->stageEffectIcon = engine::Handle<engine::SpriteRenderer>(icon);
    script->stageEffectButton = engine::Handle<engine::Clickable>(tap);
    script->expiryBadgeGO = badge->gameObject().handle();
    script->spawnTurnCounterText = engine::Handle<ZVText>(count);
    // Waking must come after the handles are set: Awake hides the button through one of them.
    root->SetActive(true);
    return script;
}

/*
 * Carries a power-up from creation to removal, driven by battle events rather than by a per-frame
 * update. AddKindComponent picks the class by name, Awake subscribes to the battle and switches
 * the collider off, and Init then fills in the design data, the cell and the looks. After that the
 * balls-ready, turn-end and turn-start handlers run it through three shared flags:
 * collectedThisTurn, skipExpiryMidTurnSpawn and canExpire. Collection ends in engine::Destroy, and
 * OnDestroy undoes what Awake and Init set up, so it must also cope with an object whose Init
 * stopped early.
 */
#include "src/battle/board/StageScript.h"
#include "src/battle/powerups/PowerUpScript.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpSource.h"
#include "src/battle/powerups/PowerUpViews.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

// The id and base type are copied here, so Init must have stored both before it builds the record;
// built earlier, it would keep empty strings. A null power-up gives empty strings too.
PowerUpSource::PowerUpSource(::PowerUpScript* powerUp)
    : PowerUpScript(powerUp),
      PowerUpID(powerUp ? powerUp->PowerUpID() : std::string()),
      BaseType(powerUp ? powerUp->BaseInfo().BaseType() : std::string()) {}

// ---- kinds ------------------------------------------------------------------------------------

PowerUpScript* PowerUpScript::AddKindComponent(engine::GameObject& host, std::string_view baseType) {
    // Base type "Cask" gives "CaskPowerUpScript", which must equal the ClassName that the kind was
    // registered under.
    const std::string className = std::string(baseType) + std::string(ClassSuffix);
    if (!Classes().Contains(className)) return nullptr;
    return Classes().Create(className)->AddTo(host);
}

// ---- creation and set-up ------------------------------------------------------------------------

void PowerUpScript::Awake() {
    // May be null when there is no battle, so later uses of cgc are guarded.
    cgc = BattleLink::Of(*this);
    ballCollider_ = engine::Handle<engine::Collider2D>(Collider());
    if (auto* blob = gameObject().GetComponentInChildren<BlobAnimationScript>(true))
        blob_ = engine::Handle<engine::GameObject>(&blob->gameObject());
    if (engine::Transform* icon = transform().Find(std::string(PowerUpTemplateParts::RawIcon)))
        rawIcon_ = engine::Handle<engine::GameObject>(&icon->gameObject());
    expiryUI_ = engine::Handle<ExpiryUIScript>(gameObject().GetComponentInChildren<ExpiryUIScript>(true));
    oldPosition = ::BoardPosition(StageScript::Of(*this), ServerVarsModel::StageWidth - 1, ServerVarsModel::StageHeight - 1);
    if (cgc) {
        battleHandlers.push_back(cgc->Events().OnTurnStartPlayer.Subscribe([this] { OnTurnStartPlayerHandler(); }));
        battleHandlers.push_back(cgc->Events().OnTurnEndPlayer.Subscribe([this] { OnTurnEndPlayerHandler(); }));
        battleHandlers.push_back(cgc->Events().OnBallsReady.Subscribe([this] { ActivateCollider(); }));
    }
    if (auto* box = BallCollider()) box->SetEnabled(false);
    // Raised before Init has run: listeners get the object, but its id, data and cell are not
    // filled in yet.
    if (cgc) CoreGameController::FireEvent(cgc->Events().OnPowerUpSpawned, this);
}

bool PowerUpScript::Init(::BoardPosition position, const PowerUpBaseInfo& info, const engine::Dictionary& extraParams,
                         SourcePtr creator) {
    MoveAnimationDelay = ServerVarsModel::ObjectMoveAnimationDelay;
    creationSource = std::move(creator);
    powerUpBaseInfo = info;
    powerUpID = info.PowerUpID();
    // Must follow the two assignments above, because the record copies the id and the base type
    // out of this object.
    source = std::make_shared<PowerUpSource>(this);
    // A creation parameter can change the count but not whether it runs: with a design count of -1
    // and a parameter of 3, the badge count is 3 while canExpire stays false and nothing counts
    // down.
    SetExpiryTurnCount(ZVTool::GetValueOrDefault<int>(Keys::ExpiryTurnCount, extraParams, info.ExpiryTurnCount()));
    using HeroHandle = std::shared_ptr<engine::Handle<HeroScript>>;
    if (HeroHandle hero = ZVTool::GetValueOrDefault<HeroHandle>(Keys::TargetHero, extraParams, nullptr))
        targetHeroScript = *hero;
    canExpire = info.ExpiryTurnCount() >= 0;
    data = info.Data();
    // Creation parameters win over design values of the same key. This has to be done before
    // InitKind, which reads the merged data.
    for (const auto& [key, value] : extraParams) data.Set(key, value);

    // The cell is set before the effects, which are placed from the object's position, and before
    // the subscription below, so this first placing does not reach the position handler.
    SetBoardPosition(position, true);
    sparklesPs = engine::Handle<engine::GameObject>(SpawnEffect(sparklesPsPath(), PositionInFront(), 0, &transform()));
    SpawnEffect(spawnPsPath(), PositionInFront(), 2, &transform());
    if (!InitKind()) return false;

    // Told to the badge explicitly, because SetExpiryTurnCount returns early when the count equals
    // the initial 0 and would leave the badge untouched.
    if (auto* badge = ExpiryUI()) badge->SetExpiryTurnCount(expiryTurnCount);
    if (engine::SpriteRenderer* icon = PowerUpIcon()) icon->SetSprite(std::string(SpriteCollection), info.Icon());
    ScaleViewAndCollider();
    // Chooses blob or plain icon by collectImmediately, so a kind that waits for the turn end must
    // clear that flag in InitKind at the latest.
    ToggleVisuals(true);
    positionChanged = OnBoardPositionChanged.Subscribe(
        [this](GridObject*, ::BoardPosition previous, ::BoardPosition) { OnBoardPositionChangedHandler(previous); });
    skipExpiryMidTurnSpawn = false;
    // Read from the merged data, so a design can ask for this as well as a creator. With a count
    // of 2, the current turn's end leaves 2, the next gives 1 and the one after expires it.
    if (ZVTool::GetValueOrDefault(Keys::SkipExpiryMidTurnSpawn, data, false) && cgc && cgc->State().AreBallsActive) {
        skipExpiryMidTurnSpawn = true;
        if (engine::SpriteRenderer* icon = PowerUpIcon()) icon->color = semiClear;
        // Away from row 0 the icon stays faint until the next player turn starts; on row 0 it goes
        // on to the pulse check below.
        if (BoardPosition().Row() != 0) return true;
    }
    ToggleExpiringPulseFade(false);
    return true;
}

void PowerUpScript::ScaleViewAndCollider() {
    const float width = float(Width()), height = float(Height());
    if (engine::Collider2D* box = BallCollider()) {
        // The root sits at the centre of one cell, so a wider footprint shifts the box by half the
        // extra cells: width 2 gives scale 2 and offset 0.5, width 1 gives no offset.
        box->transform().SetLocalScale({width, height, 1});
        box->transform().SetLocalPosition({(width - 1) * 0.5f, (height - 1) * 0.5f, 0});
    }
    // Divides by the footprint, which must not be zero: width 2 gives 0.375 and width 1 gives
    // 0.75.
    if (auto* badge = ExpiryUI()) badge->SetNotificationBadgeScale(0.75f / width, 0.75f / height);
}

void PowerUpScript::ToggleVisuals(bool show) {
    if (auto* blob = Blob()) blob->SetActive(show && collectImmediately);
    if (auto* icon = RawIcon()) icon->SetActive(show && !collectImmediately);
    if (auto* badge = ExpiryUI()) badge->gameObject().SetActive(show && canExpire);
    if (engine::GameObject* sparkles = sparklesPs.Get()) sparkles->SetActive(show);
}

void PowerUpScript::SetExpiryTurnCount(int count) {
    const int stored = std::max(count, 0);
    if (stored == expiryTurnCount) return;
    expiryTurnCount = stored;
    if (auto* badge = ExpiryUI()) badge->SetExpiryTurnCount(expiryTurnCount);
}

// ---- contact and collection ---------------------------------------------------------------------

void PowerUpScript::Trigger(HeroScript* owner, BallScript* ball) {
    // Set for both sorts of kind. One that waits returns on the next line and is collected by
    // OnTurnEndPlayerHandler, which tests this flag.
    collectedThisTurn = true;
    if (!collectImmediately) return;
    CollectPowerUp(owner, ball);
    collectImmediately = false;
}

void PowerUpScript::CollectPowerUp(HeroScript* owner, BallScript*) {
    if (Gone()) return;
    collectedThisTurn = false;
    // Raised before Destroy, so listeners still get a usable object. The owner is null when the
    // turn end collects.
    if (cgc) CoreGameController::FireEvent(cgc->Events().OnPowerUpCollected, owner, this);
    engine::Destroy(&gameObject());
}

void PowerUpScript::PlayCollectEffects() {
    PlayCollectionAudio();
    ToggleVisuals(false);
    // Given no parent, so the effect plays on under the battle root after this object is
    // destroyed.
    SpawnEffect(collectPsPath(), PositionInFront(), 2);
}

void PowerUpScript::PlayCollectionAudio() {
    AudioManager::PlayRandomPitchSound(SoundEnum::PowerUpCollect, AudioGroup::SFX, 1.0f, 0.75f, 1.5f);
}

bool PowerUpScript::IsTouchable() const {
    const engine::Collider2D* box = BallCollider();
    return box && box->Enabled();
}

void PowerUpScript::ActivateCollider() {
    // An expiring power-up is still present while it shrinks; without this test, balls becoming
    // ready would make it touchable again.
    if (auto* box = BallCollider(); box && !isExpiring) box->SetEnabled(true);
}

// ---- the player turn ----------------------------------------------------------------------------

void PowerUpScript::OnTurnEndPlayerHandler() {
    if (auto* box = BallCollider()) box->SetEnabled(false);
    if (collectedThisTurn) {
        // Neither hero nor ball is known by now, so overrides of CollectPowerUp must accept null
        // for both.
        CollectPowerUp(nullptr, nullptr);
        return;
    }
    if (!skipExpiryMidTurnSpawn) CountDownExpiry();
}

void PowerUpScript::CountDownExpiry() {
    if (!canExpire) return;
    const int before = expiryTurnCount;
    SetExpiryTurnCount(expiryTurnCount - 1);
    // Tests the old value, not the new one: 2 to 1 does nothing, 1 to 0 expires. A count already
    // at 0 is clamped to 0 again and does not expire here.
    if (before == 1) ExpirePowerUp();
}

void PowerUpScript::OnTurnStartPlayerHandler() {
    if (!skipExpiryMidTurnSpawn) return;
    // Cleared at the turn start, after the skipped turn end, so the following turn end counts
    // normally.
    skipExpiryMidTurnSpawn = false;
    ToggleExpiringPulseFade(true);
}

// ---- target -------------------------------------------------------------------------------------

engine::Vec3 PowerUpScript::Position() const { return transform().Position(); }

bool PowerUpScript::isNull() const { return Gone(); }

TargetHitInfo PowerUpScript::Damage(const DamageRequest&) { return TargetHitInfo(); }

float PowerUpScript::Heal(float, const SourcePtr&) { return 0; }

// ---- destruction --------------------------------------------------------------------------------

void PowerUpScript::OnDestroy() {
    if (engine::GameObject* sparkles = sparklesPs.Get()) engine::Destroy(sparkles);
    // Frees a battle still waiting on the expiry animation if the object goes before it finishes.
    // The handle is emptied before it is called, so it cannot be released twice.
    if (wait) std::exchange(wait, nullptr)();
    GridObject::OnDestroy();
    battleHandlers.clear();
    positionChanged.Reset();
    // Not raised while the game quits. By this point the object's own battle subscriptions are
    // gone, so it no longer reacts to turn events itself.
    if (cgc && !GameController::isGameQuitting()) CoreGameController::FireEvent(cgc->Events().OnPowerUpDestroyed, this);
}

HeroScript* PowerUpScript::TargetHero() const {
    HeroScript* hero = targetHeroScript.Get();
    // A dead hero counts as none, so callers must handle null even when the creator named a
    // target.
    return hero && !hero->IsDead() ? hero : nullptr;
}

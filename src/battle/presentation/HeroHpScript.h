#pragma once
// The HP bar under each hero on the board: a fill for the hero's HP, the HP number, floating
// damage and heal numbers with a camera reaction, and a preview of the damage enemies are
// about to deal (upcoming) and will deal later (eventual).
//
// The hero makes the bar from its template as it is set up (CreateFor) and binds it by its
// slot; the bar sets itself up at every new game. Bursts are drawn once: heals and hits that
// arrive within 0.1 s restart the display and float one number with their sum. A heal
// display holds a battle wait handle for that short while, so the turn lets the heal show.
//
// The fill, the previews and the thick-fur border hang under a fill area one unit wide, so
// their scales are fractions of the bar: the fill's x-scale is HP / maximum HP, and each
// preview grows leftward from the right end of the fill: b = upcoming / HP covers the fill's
// last b, and the eventual share (at most 1 - b) the stretch just left of it.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/BonusType.h"

class HeroScript;
class Source;

class HeroHpScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/HeroHpBar";
    /// The bar's place relative to its hero: below it and in front.
    static constexpr engine::Vec3 positionOffset{-0.8f, -1.76f, -10};

    engine::Handle<engine::TextRenderer> healthText;
    engine::Handle<engine::TextRenderer> healthTextShadow;
    /// The fill's left end, scaled by the HP share; the sprite spans its 0..1.
    engine::Handle<engine::GameObject> fill;
    engine::Handle<engine::SpriteRenderer> fillSprite;
    /// Left ends of the previews under the fill: the upcoming one ends at the fill's right
    /// end, the eventual one just left of it.
    engine::Handle<engine::GameObject> upcomingDamageBar, eventualDamageBar;
    engine::Handle<engine::GameObject> thickFurHealthBarBorder;

    /// Makes the bar from its template under `hero` at the hero's position + positionOffset,
    /// bound to the hero's slot. The bar, or null (logged) without the template.
    static HeroHpScript* CreateFor(HeroScript& hero);
    /// The HP a player reads: a whole number within float noise shows as that number, any
    /// other value above 1 its floor, above 0 it shows 1 (a living hero never reads 0), else 0.
    static double ShownHP(float hp);

    /// Activates the bar and binds it to the battle's hero in that slot; a slot out of range
    /// (or empty) deactivates it.
    void InitHeroHp(int heroPosition);
    /// Records both amounts for `source`, replacing what it had recorded, and redraws the
    /// previews. Entries stay until their source records again or the next new game.
    void SetExpectedDamage(float upcomingDamage, const std::shared_ptr<Source>& source, float eventualDamage);
    void ToggleThickFurHealthBarBorder(bool toggle);
    /// The bar's reaction to a change of the bound hero's HP by `amount` (ignores other heroes).
    void UpdateHealth(HeroScript* hero, float amount);
    void UpdateHealthBonus(BonusType bonusType);

    HeroScript* Hero() const { return hero.Get(); }
    /// The fill's share of the bar, 0..1.
    float FillFraction() const;
    std::string Number() const;
    /// The stretch of the fill (0 its left end, 1 its right end) a preview covers.
    std::pair<float, float> UpcomingSpan() const { return PreviewSpan(upcomingDamageBar.Get()); }
    std::pair<float, float> EventualSpan() const { return PreviewSpan(eventualDamageBar.Get()); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static std::pair<float, float> PreviewSpan(const engine::GameObject* bar);
    void SetUp();
    void SubscribeToHero(HeroScript& bound);
    void WriteNumber(float hp);
    void SetFillNow(float fraction);
    void ReleaseWait();
    void DrawPreviews();
    engine::Routine HealDisplay(float newHp, float amount);
    engine::Routine DamageDisplay(float newHp, float previousHp, float amount);

    CoreGameController* cgc = nullptr;
    float oldHP = 0;
    engine::Color fillColor;
    engine::Vec3 healthBarOriginalScale{1, 1, 1};
    float damageThisFrame = 0, healThisFrame = 0;
    engine::Handle<HeroScript> hero;
    int boundSlot = -1;
    std::map<std::shared_ptr<Source>, float> upcomingExpectedDamages, eventualExpectedDamages;
    CoreGameController::WaitHandle wait;
    engine::RoutineHandle display;
    engine::Subscription newGame;
    std::vector<engine::Subscription> heroEvents;
};

/// Registers the bar's template (TemplatePath): the iron-rimmed trough, the fill and its damage
/// previews, the fur rim and the number, drawn with the HUD's generated sprites.
void RegisterHeroHpTemplates();

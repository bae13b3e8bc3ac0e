// The skill button's look: the repaint of each state, the uses badge, the badge fading and the
// spawn and reveal flourishes of the hero entrance.

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/SkillButtonMarks.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"

using States = HeroActiveSkillButtonScript::ButtonStates;

namespace {

// For a GameObject handle this plain overload is chosen over the template below, so the object
// itself is switched. A part whose handle is empty is skipped, which lets a template leave parts
// out.
void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

// For component handles the whole owning object is switched, so its children appear and vanish
// with it.
template <class T>
void Show(const engine::Handle<T>& part, bool shown) {
    if (T* component = part.Get()) component->gameObject().SetActive(shown);
}

void SetAlpha(engine::Color& colour, float alpha) { colour.a = alpha; }

}  // namespace

// Answers 0 while unbound, and also once the hero is gone, because Skill() then yields null.
int HeroActiveSkillButtonScript::ShownManaCost() const {
    // The hero's own mana-cost query answers 0 for every skill; the button shows the cost
    // that the skill's usability test and its completion's spend use.
    const ActiveSkill* skill = Skill();
    return skill ? skill->ManaCost : 0;
}

// Each request cancels the pending repaint and starts the one-frame wait again, so three requests
// in one frame end in a single Refresh. The coroutine takes the button as a parameter rather than
// a capture: parameters are copied into the coroutine's frame, while the lambda object and its
// captures die at the end of this statement.
void HeroActiveSkillButtonScript::RequestRefresh() {
    StopRoutine(refreshRoutine_);
    refreshRoutine_ = StartRoutine([](HeroActiveSkillButtonScript* self) -> engine::Routine {
        co_await engine::WaitFrames(1);
        self->Refresh();
    }(this));
}

// Paints the state found when the wait is over, not the one that asked for the repaint. Each
// branch sets every part it depends on, since any other state may have been painted before.
void HeroActiveSkillButtonScript::Refresh() {
    const ActiveSkill* skill = Skill();
    if (!skill) return;
    const CoreGameController* cgc = BattleLink::Of(*this);
    // Without a battle or a player team this is null, and the mana cover below stays hidden.
    const ::Player* team = cgc ? cgc->State().Player.Get() : nullptr;
    switch (currentButtonState_) {
        case States::InteractionPrevented:
        case States::Disabled:
        case States::Unusable:
            Show(greyOverlayGo, true);
            Show(skillButtonContainerGo, true);
            Show(usabilityGlowGo, false);
            // Only the visibility is decided here, not the text. A skill with no uses left hides
            // its cooldown, since waiting would not bring it back.
            Show(cooldownText, skill->CurrentCooldown() >= 1 && !skill->OutOfUses());
            // The comparison is strict: with a cost of 5, a charge of 4 shows the cover and a
            // charge of exactly 5 does not.
            Show(manaCostOverlayGo, team && team->CurrentCharge() < ShownManaCost());
            Show(cancelButtonScript, false);
            // Of these three looks only Disabled fades the badges. The other two pass false, which
            // also restores the alpha after an earlier Disabled repaint.
            SetBadgesFaded(currentButtonState_ == States::Disabled);
            break;
        // The three states share one look; the difference between them matters to the state
        // machine only.
        case States::Usable:
        case States::Engaged:
        case States::InUse:
            Show(skillButtonContainerGo, true);
            Show(usabilityGlowGo, true);
            Show(greyOverlayGo, false);
            Show(manaCostOverlayGo, false);
            Show(cooldownText, false);
            Show(cancelButtonScript, false);
            SetBadgesFaded(false);
            break;
        // Hiding the container takes the icon, badges and covers with it, so their own flags are
        // left as they were. The cancel target hangs on the button's root and stays visible.
        // Leaving this state needs another branch to show the container again.
        case States::Targeting:
            Show(skillButtonContainerGo, false);
            Show(cancelButtonScript, true);
            break;
        case States::Uninitialized:
            break;
        default:
            ZVDebug::LogError(ZVTool::Format("ButtonState {0} not handled by {1} in {2}.  Handle this state please.",
                                             int(currentButtonState_), "Refresh", "HeroActiveSkillButtonScript"));
    }
    // Runs for every state, because the badge's visibility also depends on playerHadFirstTurn and
    // not on the state alone.
    RefreshUses();
}

// Needs both a bound skill and a uses label; without either, nothing of the uses display changes.
void HeroActiveSkillButtonScript::RefreshUses() {
    const ActiveSkill* skill = Skill();
    ZVText* uses = maxUsesText.Get();
    if (!skill || !uses) return;
    const States s = currentButtonState_;
    // In Engaged, Targeting and InUse the count keeps its last value, so the number does not
    // change while a use is under way.
    const bool badgeState =
        s == States::InteractionPrevented || s == States::Disabled || s == States::Unusable || s == States::Usable;
    if (skill->LimitUses && badgeState) {
        // Two remaining uses read "x2"; at zero the text is emptied and the large empty mark takes
        // its place.
        const bool left = skill->RemainingUses() > 0;
        uses->SetText(left ? 'x' + std::to_string(skill->RemainingUses()) : std::string());
        Show(maxUsesEmptySpriteLarge, !left);
    }
    // The label's parent is what gets switched, so the label must sit in an object of its own. The
    // badge stays hidden until the player has had a first turn, and for skills without a use
    // limit.
    if (engine::Transform* badge = uses->transform().Parent())
        badge->gameObject().SetActive(playerHadFirstTurn && skill->LimitUses);
}

// Changes the alpha alone, 0.4 when faded and 1 otherwise, so each label and sprite keeps its own
// colour.
void HeroActiveSkillButtonScript::SetBadgesFaded(bool isFaded) {
    const float alpha = isFaded ? DISABLED_TRANSPARENCY : ENABLED_TRANSPARENCY;
    for (const auto& text : {cooldownText, manaCostText, maxUsesText})
        if (ZVText* label = text.Get())
            if (engine::TextRenderer* shown = label->textComponent()) SetAlpha(shown->color, alpha);
    for (const auto& sprite : {manaCostBackgroundSprite, manaCostOutlineSprite})
        if (engine::SpriteRenderer* badge = sprite.Get()) SetAlpha(badge->color, alpha);
}

// ---------------------------------------------------------------------------------------
// Flourishes of the hero entrance

void HeroActiveSkillButtonScript::SpawnButton() {
    // An unbound button has no skill to present, so the flourish must not bring its container into
    // view.
    if (currentButtonState_ == States::Uninitialized) return;
    if (engine::ParticleSystem* gather = gatherPs.Get()) gather->Play();
    ZVTool::FadeAdditiveColor(whiteSquareGlow.Get(), ZVConst::COLOUR_CLEAR_WHITE, engine::Color::White(),
                              ICON_SPAWN_TIME);
    // The callback holds a copy of the container's handle and not the button, so it touches
    // nothing of the component when it runs, and a container that is gone is skipped.
    ZVTool::FadeAdditiveColor(whiteFade.Get(), ZVConst::COLOUR_CLEAR_WHITE, engine::Color::White(), ICON_SPAWN_TIME, 0,
                              false, {}, [container = skillButtonContainerGo] { Show(container, true); });
}

// The counterpart of SpawnButton: both flashes go from full white back to clear. It starts from
// white whatever the present colour is, so it fits on only after the spawn has brought them to
// white.
void HeroActiveSkillButtonScript::RevealCardIcon() {
    if (currentButtonState_ == States::Uninitialized) return;
    if (engine::ParticleSystem* reveal = revealPs.Get()) reveal->Play();
    ZVTool::FadeAdditiveColor(whiteSquareGlow.Get(), engine::Color::White(), ZVConst::COLOUR_CLEAR_WHITE,
                              ICON_REVEAL_TIME);
    ZVTool::FadeAdditiveColor(whiteFade.Get(), engine::Color::White(), ZVConst::COLOUR_CLEAR_WHITE, ICON_REVEAL_TIME);
}

// ---------------------------------------------------------------------------------------
// Template

namespace {

constexpr const char* kHudSprites = "HUD";
// Width and height of the mana badge, and the height limit of each label, in the same units as the
// button's size.
constexpr float kBadgeSize = 0.45f;
constexpr engine::Color kManaCoverColour{0, 0, 0, 0.55f};
/// The cover of a skill that cannot be used: it greys the icon without hiding it.
constexpr engine::Color kGreyCoverColour{0.18f, 0.18f, 0.2f, 0.6f};

// The position is local to the parent, so moving the parent carries the part along.
engine::GameObject* Child(engine::Transform& parent, const char* name, engine::Vec3 at = {}) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(at);
    return part;
}

ZVText* Label(engine::Transform& parent, const char* name, engine::Vec3 at, float width) {
    engine::GameObject* part = Child(parent, name, at);
    ZVText* label = ZVText::AddLabel(*part, "");
    label->skipLocalization = true;  // numbers, shown as they are
    label->systemText = true;
    if (engine::TextRenderer* text = label->textComponent()) {
        text->maxWidth = width;
        text->maxHeight = kBadgeSize;
        // Draw order of the button, from back to front: glow 0, icon 1, grey cover 2, badge
        // sprites 3, labels 4, mana cover and empty mark 5, flashes 6, cancel target 7. A new part
        // has to fit into this sequence.
        text->sortingOrder = 4;
    }
    return label;
}

}  // namespace

// Everything but the cancel target goes under one container, so that a single switch hides the
// normal look during targeting. Positions and most sizes follow from `size`; the badges keep their
// fixed size.
HeroActiveSkillButtonScript* HeroActiveSkillButtonScript::AddTo(engine::GameObject& button, engine::Vec2 size) {
    using viewparts::SpritePart;
    engine::Transform& root = button.transform();
    engine::GameObject* container = Child(root, "Container");
    engine::Transform& c = container->transform();
    auto* script = button.AddComponent<HeroActiveSkillButtonScript>();
    script->skillButtonContainerGo = container->handle();
    script->skillIconSprite = engine::Handle(SpritePart(c, IconCollection, DefaultIcon, size * 0.8f, 1));
    // The glow is larger than the icon, 1.1 against 0.8 of the size, so its rim shows around the
    // icon although it is drawn behind it.
    script->usabilityGlowGo = SpritePart(c, kHudSprites, "skillGlow", size * 1.1f, 0)->gameObject().handle();
    engine::SpriteRenderer* greyCover = SpritePart(c, kHudSprites, "skillGrey", size * 0.8f, 2);
    greyCover->color = kGreyCoverColour;
    script->greyOverlayGo = greyCover->gameObject().handle();
    script->cooldownText = engine::Handle(Label(c, "Cooldown", {}, size.x));
    // Half the size right and up from the container's origin: a button of 1 by 1 has its mana
    // badge at (0.5, 0.5) and its uses badge mirrored at (-0.5, 0.5).
    const engine::Vec3 manaAt{size.x / 2, size.y / 2, 0};
    script->manaCostBackgroundSprite =
        engine::Handle(SpritePart(c, kHudSprites, "manaBadge", {kBadgeSize, kBadgeSize}, 3));
    script->manaCostBackgroundSprite->transform().SetLocalPosition(manaAt);
    // Outline, number and cover are children of the badge background, so only the background needs
    // placing.
    script->manaCostOutlineSprite = engine::Handle(SpritePart(
        script->manaCostBackgroundSprite->transform(), kHudSprites, "manaBadgeOutline", {kBadgeSize, kBadgeSize}, 3));
    script->manaCostText =
        engine::Handle(Label(script->manaCostBackgroundSprite->transform(), "ManaCost", {}, kBadgeSize));
    script->manaCostOverlayGo = SpritePart(script->manaCostBackgroundSprite->transform(), kHudSprites, "manaBadgeCover",
                                           {kBadgeSize, kBadgeSize}, 5)
                                    ->gameObject()
                                    .handle();
    // This extra object is required: RefreshUses switches the parent of the uses label. Were the
    // label a direct child of the container, a skill without a use limit would hide the whole
    // button.
    engine::GameObject* uses = Child(c, "MaxUses", {-size.x / 2, size.y / 2, 0});
    script->maxUsesText = engine::Handle(Label(uses->transform(), "MaxUsesText", {}, kBadgeSize * 2));
    // Hangs on the container and not on the uses badge, so switching the badge leaves it alone.
    script->maxUsesEmptySpriteLarge = engine::Handle(SpritePart(c, kHudSprites, "usesEmpty", size * 0.6f, 5));
    script->whiteSquareGlow = engine::Handle(SpritePart(c, kHudSprites, "skillWhiteGlow", size, 6));
    script->whiteFade = engine::Handle(SpritePart(c, kHudSprites, "skillWhiteFade", size * 0.8f, 6));
    // The flashes are clear until the spawn flourish fades them in and out; the badge's cover
    // darkens the mana cost the player cannot pay.
    script->whiteSquareGlow->color = ZVConst::COLOUR_CLEAR_WHITE;
    script->whiteFade->color = ZVConst::COLOUR_CLEAR_WHITE;
    // The overlay is kept as an object handle, so its sprite has to be looked up again to be
    // coloured.
    if (engine::GameObject* cover = script->manaCostOverlayGo.Get())
        if (auto* sprite = cover->GetComponent<engine::SpriteRenderer>()) sprite->color = kManaCoverColour;
    // A child of the root and not of the container; otherwise it would vanish with the container
    // in the Targeting state, the one state that shows it.
    engine::SpriteRenderer* cancel = SpritePart(root, kHudSprites, "skillCancel", size * 0.8f, 7);
    script->cancelButtonScript = engine::Handle(cancel->gameObject().AddComponent<CancelButtonScript>());
    return script;
}

/*
 * Puts a strip with a skill's icon and description on the battle HUD while its target is being
 * picked, driven by battle events alone. Once awake, the component waits for a new game, and each
 * new game makes it subscribe afresh to the events that show or hide the strip. The start of
 * targeting fills and shows it; use, cancel and game end hide it. The builder at the end creates
 * the objects, wires them to the component and leaves the strip hidden.
 */
#include "src/battle/presentation/HeroActiveSkillTooltip.h"

#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/ZVText.h"

// Only the new-game subscription is made here; the others follow when a game starts. Without a
// battle nothing is subscribed and the strip stays hidden.
void HeroActiveSkillTooltip::Awake() {
    Hide();
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame_ = battle->Events().OnNewGame.Subscribe([this] { RegisterDelegates(); });
}

void HeroActiveSkillTooltip::RegisterDelegates() {
    // Clears a strip still up from a previous game, before any new event can arrive.
    Hide();
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    BattleEvents& events = battle->Events();
    // Assigning to the members replaces the subscriptions of the previous game, so a second game
    // does not stack a second set of handlers. A start without a skill leaves the strip as it is.
    targeting_ = events.OnTargetingStarted.Subscribe([this](HeroScript*, ActiveSkill* skill) {
        if (skill) Show(*skill);
    });
    used_ = events.OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill*) { Hide(); });
    cancelled_ = events.OnActiveSkillCancelled.Subscribe([this](HeroScript*, ActiveSkill*) { Hide(); });
    gameEnd_ = events.OnGameEndInitiated.Subscribe([this] { Hide(); });
}

// Each part is optional and skipped when absent. A call while the strip is already up simply
// replaces the icon and text.
void HeroActiveSkillTooltip::Show(const ActiveSkill& skill) {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
    HeroActiveSkillButtonScript::ShowSkillIcon(iconSprite.Get(), skill.SkillID);
    if (ZVText* text = tooltipText.Get()) text->SetText(skill.GetToolTipDesc());
}

void HeroActiveSkillTooltip::Hide() {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

// Reads the panel's own flag, so it stays true when a parent of the panel is inactive.
bool HeroActiveSkillTooltip::IsShown() const {
    const engine::GameObject* shown = panel.Get();
    return shown && shown->ActiveSelf();
}

// ---- template -----------------------------------------------------------------------------

namespace {

constexpr engine::Vec2 kStripSize{9.0f, 1.15f};
constexpr float kIconSize = 0.9f;
constexpr float kPadding = 0.15f;
// In front of the board and of the bar's frame, which the strip overlaps at its foot.
constexpr int kStripOrder = 20;
constexpr engine::Color kStripColour{0.08f, 0.06f, 0.05f, 0.85f};

}  // namespace

HeroActiveSkillTooltip* HeroActiveSkillTooltip::AddTo(engine::Transform& hud, engine::Vec3 position) {
    using viewparts::SpritePart;
    engine::GameObject* root = engine::GameObject::Create(ObjectName, &hud);
    root->transform().SetLocalPosition(position);
    engine::GameObject* strip = engine::GameObject::Create("Panel", &root->transform());
    engine::SpriteRenderer* back = viewparts::Sprite(*strip, "UI", "blockerDim", kStripSize, kStripOrder);
    back->color = kStripColour;

    engine::SpriteRenderer* icon = SpritePart(strip->transform(), HeroActiveSkillButtonScript::IconCollection,
                                              HeroActiveSkillButtonScript::DefaultIcon, {kIconSize, kIconSize},
                                              kStripOrder + 1);
    // From the left edge: -4.5 + 0.15 + 0.45 puts the icon's centre at -3.9.
    const float iconX = -kStripSize.x / 2 + kPadding + kIconSize / 2;
    icon->transform().SetLocalPosition({iconX, 0, 0});

    engine::GameObject* label = engine::GameObject::Create("TooltipText", &strip->transform());
    // The text begins one padding right of the icon, at -3.9 + 0.45 + 0.15 = -3.3, and runs to one
    // padding before the right edge: 4.5 - 0.15 + 3.3 gives a width of 7.65.
    const float textLeft = iconX + kIconSize / 2 + kPadding;
    const float textWidth = kStripSize.x / 2 - kPadding - textLeft;
    label->transform().SetLocalPosition({textLeft, 0, 0});
    ZVText* text = ZVText::AddLabel(*label, "");
    text->skipLocalization = true;  // the skill hands its description already in the player's language
    if (engine::TextRenderer* shown = text->textComponent()) {
        shown->maxWidth = textWidth;
        shown->maxHeight = kStripSize.y - 2 * kPadding;
        // Lets a long description shrink towards the minimum size to stay within the width and
        // height set above.
        shown->autoSize = true;
        shown->fontSizeMin = 0.2f;
        shown->fontSizeMax = 0.32f;
        shown->color = engine::Color::White();
        shown->alignment = engine::TextAlign::Left;
        shown->sortingOrder = kStripOrder + 1;
    }

    auto* tooltip = root->AddComponent<HeroActiveSkillTooltip>();
    tooltip->panel = strip->handle();
    tooltip->iconSprite = engine::Handle(icon);
    tooltip->tooltipText = engine::Handle(text);
    // A Hide made before the panel handle was set had nothing to switch, so the finished strip is
    // hidden here.
    tooltip->Hide();
    return tooltip;
}

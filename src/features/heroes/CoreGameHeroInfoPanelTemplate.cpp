// The battle hero info panel's layout, top to bottom: the portrait beside the class, level,
// damage and HP; the skill rows; the leader skill (its owner's portrait, or its tag chips and
// the leader label); the effect rows. And the factory that opens it.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/CoreGameHeroInfoPanel.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using panelparts::Element;
using panelparts::Label;

// Section positions are centres measured from the middle of the body, whose half height is 7.7.
// The header spans 5.9 to 3.3, the skills 3.3 to -0.3, the leader skill -0.65 to -3.15 and the
// effects -3.4 to -7.2. Making one section taller means moving those below it.
constexpr engine::Vec2 kBody{9.8f, 15.4f};
constexpr float kInner = 9.0f;
// Chips are 0.55 apart in a tags section 2.0 high. A fourth would be centred at -1.3, beyond the
// section's lower edge at -1.0.
constexpr int kTagChips = 3;
constexpr engine::Color kSectionTint{0.34f, 0.25f, 0.19f, 1};  // dark wood under white texts

RectTransform& Section(const char* name, GameObject& body, float height, float y) {
    RectTransform& section = Element(name, body, {kInner, height}, 0, y);
    panelparts::Sprite(section, "panelBG2")->color = kSectionTint;
    return section;
}

// Labels made here keep localization on, so they are given text ids such as "HERO_HP". Text that
// is already finished belongs in a label from Value.
Handle<ZVText> Text(GameObject& parent, const char* name, engine::Vec2 size, float x, float y, float points,
                    engine::TextAlign align = engine::TextAlign::Left) {
    RectTransform& rect = Element(name, parent, size, x, y);
    ZVText* label = Label(rect, points * 0.6f, points);
    label->SetTextAlignmentOptions(align);
    return Handle<ZVText>(label);
}

/// A label the panel fills with text it has localized or formatted itself.
Handle<ZVText> Value(GameObject& parent, const char* name, engine::Vec2 size, float x, float y, float points,
                     engine::TextAlign align = engine::TextAlign::Left) {
    Handle<ZVText> label = Text(parent, name, size, x, y, points, align);
    label->skipLocalization = true;
    return label;
}

/// A fixed heading: a localized id.
void Heading(GameObject& parent, const char* id, float y) {
    // The width leaves a margin of 0.2 on each side of the section.
    Text(parent, "Heading", {kInner - 0.4f, 0.5f}, 0, y, 3.4f)->SetText(id);
}

/// A portrait of the hero portraits on `parent`.
Handle<engine::SpriteRenderer> Portrait(GameObject& parent, float size, float x, float y) {
    // The frame is made first and the picture inside it at 0.9 of its size, so a portrait of 2.2
    // holds a picture of 1.98 with an even border.
    RectTransform& frame = Element("Frame", parent, {size, size}, x, y);
    panelparts::Sprite(frame, "frameWhite");
    RectTransform& picture = Element("Portrait", frame.gameObject(), {size * 0.9f, size * 0.9f});
    auto* icon = picture.gameObject().AddComponent<engine::SpriteRenderer>(
        heroparts::kHeroIconCollection, std::string(ZVDisplayConst::DEFAULT_SPRITE_NAME));
    icon->size = picture.SizeDelta();
    // The handle is to the picture and not the frame, so changing the hero's sprite leaves the
    // frame alone.
    return Handle<engine::SpriteRenderer>(icon);
}

// The portrait fills the left side. Class, damage label and HP label all begin at x -1.5: the
// class is centred at 0.1 and 3.2 wide, the two labels at -0.4 and 2.2 wide. Keep centre minus
// half the width equal when resizing one of them.
void BuildHeader(GameObject& body, CoreGameHeroInfoPanel& panel) {
    RectTransform& header = Section("Header", body, 2.6f, 4.6f);
    GameObject& h = header.gameObject();
    panel.heroIconSprite = Portrait(h, 2.2f, -3.2f, 0);
    panel.classTitleText = Value(h, "Class", {3.2f, 0.6f}, 0.1f, 0.8f, 3.6f);
    panel.levelText = Value(h, "Level", {2.4f, 0.6f}, 3.0f, 0.8f, 3.6f);
    Text(h, "DamageLabel", {2.2f, 0.55f}, -0.4f, 0.0f, 3.2f)->SetText("HERO_DAMAGE");
    panel.damageText = Value(h, "Damage", {2.2f, 0.55f}, 2.4f, 0.0f, 3.6f, engine::TextAlign::Right);
    Text(h, "HpLabel", {2.2f, 0.55f}, -0.4f, -0.75f, 3.2f)->SetText("HERO_HP");
    panel.hpText = Value(h, "Hp", {2.2f, 0.55f}, 2.4f, -0.75f, 3.6f, engine::TextAlign::Right);
}

void BuildSkills(GameObject& body, CoreGameHeroInfoPanel& panel) {
    RectTransform& skills = Section("SkillSection", body, 3.6f, 1.5f);
    Heading(skills.gameObject(), "SKILLS", 1.5f);
    // The list spans 1.15 to -1.75 within the section, just under the heading, whose lower edge is
    // at 1.25.
    RectTransform& list = Element("SkillList", skills.gameObject(), {kInner - 0.4f, 2.9f}, 0, -0.3f);
    auto* column = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 0.1f;
    // Rows keep their own height: the column neither stretches nor resizes them, it only stacks
    // them from the top with the spacing between.
    column->childForceExpandHeight = false;
    column->childControlHeight = false;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    panel.heroSkillContainer = list.gameObject().handle();
    // Init passes this name on when it generates the skill rows, so the rows are made at opening
    // and not here.
    panel.heroSkillInfoListItemTemplate = HeroSkillInfoListItem::kTemplate;
}

// The right side holds two alternatives in the same place, the owner's portrait and the tags with
// the leader label. Both are built here, and InitLeaderSkill shows one of them for each hero.
void BuildLeaderSkill(GameObject& body, CoreGameHeroInfoPanel& panel) {
    RectTransform& section = Section("LeaderSkillSection", body, 2.5f, -1.9f);
    GameObject& s = section.gameObject();
    panel.leaderSkillContainerGo = s.handle();
    Heading(s, "LEADER_SKILL", 0.95f);
    RectTransform& button = Element("LeaderSkillButton", s, {1.4f, 1.4f}, -3.6f, -0.3f);
    panel.leaderSkillButton = Handle<engine::Clickable>(button.gameObject().AddComponent<engine::Clickable>());
    auto* icon = button.gameObject().AddComponent<engine::SpriteRenderer>(
        HeroSkillInfoListItem::kIconCollection, std::string(ZVDisplayConst::DEFAULT_SPRITE_NAME));
    // The icon shares the button's object and takes its size, so the picture and the button's
    // rectangle coincide.
    icon->size = button.SizeDelta();
    panel.leaderSkillIconSprite = Handle<engine::SpriteRenderer>(icon);
    panel.leaderSkillNameText = Value(s, "Name", {3.0f, 0.6f}, -1.1f, 0.1f, 3.6f);  // clear of the tag chips
    panel.leaderSkillLevelText = Value(s, "Level", {3.4f, 0.5f}, -0.9f, -0.55f, 3.0f);
    // The owner's portrait, for a hero the skill strengthens.
    RectTransform& owner = Element("HeroSection", s, {1.6f, 1.6f}, 3.3f, -0.3f);
    panel.leaderSkillHeroSectionGo = owner.gameObject().handle();
    panel.leaderHeroIconSprite = Portrait(owner.gameObject(), 1.4f, 0, 0);
    // The owner itself: the leader label and the tags the skill strengthens.
    RectTransform& tags = Element("TagsSection", s, {3.0f, 2.0f}, 3.0f, -0.3f);
    panel.leaderSkillTagsSectionGo = tags.gameObject().handle();
    // The chips' centres come out at y 0.35, -0.2 and -0.75. Their order here is the order in
    // which InitLeaderSkill hands out the tags.
    for (int i = 0; i < kTagChips; ++i)
        panel.tagChips.push_back(heroparts::TagChip(tags.gameObject(), {2.2f, 0.5f}, 0, 0.35f - 0.55f * float(i)));
    // A child of the whole section and not of the tags section, so it has to be switched
    // separately. Its lower edge, 0.7, meets the tags section's upper edge.
    RectTransform& label = Element("LeaderLabel", s, {2.0f, 0.5f}, 3.0f, 0.95f);
    panel.leaderSkillLeaderLabelGo = label.gameObject().handle();
    Label(label, 2.4f, 3.2f)->SetText("LEADER");
}

void BuildEffects(GameObject& body, CoreGameHeroInfoPanel& panel) {
    RectTransform& section = Section("EffectSection", body, 3.8f, -5.3f);
    GameObject& s = section.gameObject();
    Heading(s, "HERO_INFO_EFFECTS", 1.55f);
    // Effect rows are placed relative to this object's position, starting at it and going down, so
    // it sits near the section's upper left at x -3.8. In the section's coordinates the first
    // three rows come at y 0.85, -0.1 and -1.05.
    RectTransform& list = Element("EffectList", s, {kInner - 0.4f, 2.8f}, -kInner / 2 + 0.7f, 0.85f);
    panel.listItemContainer = list.gameObject().handle();
    // The wording is fixed here once; InitEffects only shows or hides it, depending on whether any
    // row was made.
    panel.noBuffText = Text(s, "NoBuffText", {kInner - 0.6f, 0.6f}, 0, -0.2f, 3.2f, engine::TextAlign::Center);
    panel.noBuffText->SetText("HERO_INFO_NO_EFFECTS");
}

GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("CoreGameHeroInfoPanel", parent);
    // Switched off before the component and parts are added, and returned that way, so the
    // unfilled panel is not active while it is being put together.
    root->SetActive(false);
    auto* panel = root->AddComponent<CoreGameHeroInfoPanel>();
    // The frame comes first because it supplies the body that all four sections are attached to.
    RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kBody);
    BuildHeader(body.gameObject(), *panel);
    BuildSkills(body.gameObject(), *panel);
    BuildLeaderSkill(body.gameObject(), *panel);
    BuildEffects(body.gameObject(), *panel);
    return root;
}

}  // namespace

void RegisterCoreGameHeroInfoPanelTemplate() { engine::Templates::Register(CoreGameHeroInfoPanel::kTemplate, BuildPanel); }

// Opens the panel by its template name, so the template has to be registered beforehand. If no
// panel opens, Init is skipped and the caller receives null.
CoreGameHeroInfoPanel* HeroPanels::CreateCoreGameHeroInfoPanel(HeroScript& heroScript) {
    auto* panel = PanelModel::Open<CoreGameHeroInfoPanel>(CoreGameHeroInfoPanel::kTemplate);
    if (panel) panel->Init(heroScript);
    return panel;
}

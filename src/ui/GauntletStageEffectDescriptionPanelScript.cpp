/*
 * Builds and fills the panel that describes one gauntlet stage effect. Registration ties the
 * template path to a builder, which assembles an inactive object and gives the panel handles to
 * its icon and text. Create opens that template through PanelModel and then hands the effect to
 * InitPanel, so the registration has to come before the first Create.
 */
#include "src/ui/GauntletStageEffectDescriptionPanelScript.h"

#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

// Keeps its own copy of the effect, so StageEffect() does not depend on the caller's object. A
// part whose handle is empty is skipped and the others are still filled.
void GauntletStageEffectDescriptionPanelScript::InitPanel(const GauntletStageEffect& effect) {
    gauntletStageEffect = effect;
    SetTitle(effect.EffectName);
    if (ZVText* text = stageEffectDescription.Get()) text->SetText(effect.EffectDescription);
    if (engine::SpriteRenderer* icon = stageEffectSprite.Get())
        icon->SetSprite(std::string(kStageEffectIconCollection), GauntletStageEffectIconName(effect.CurrentEffectType));
}

GauntletStageEffectDescriptionPanelScript* GauntletStageEffectDescriptionPanelScript::Create(
    const GauntletStageEffect& effect) {
    auto* panel = PanelModel::Open<GauntletStageEffectDescriptionPanelScript>(GauntletStageEffectDescriptionPanelScript::kTemplate);
    // Open may give null; nothing is filled then and the caller receives the null.
    if (panel) panel->InitPanel(effect);
    return panel;
}

// ---- template -------------------------------------------------------------------------------

namespace {

constexpr engine::Vec2 kBodySize{9, 6.4f};
constexpr float kIconSize = 1.6f;
constexpr float kIconY = 1.2f;
constexpr engine::Vec2 kDescriptionSize{7.6f, 2.6f};
constexpr float kDescriptionY = -1.4f;

engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("GauntletStageEffectDescriptionPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<GauntletStageEffectDescriptionPanelScript>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kBodySize).gameObject();
    engine::RectTransform& icon = panelparts::Element("StageEffectIcon", body, {kIconSize, kIconSize}, 0, kIconY);
    // InitPanel reaches the icon and the text only through these two handles; if one were left
    // unset, that part would silently keep its template look.
    panel->stageEffectSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(icon, ""));
    engine::RectTransform& text = panelparts::Element("Description", body, kDescriptionSize, 0, kDescriptionY);
    panel->stageEffectDescription = engine::Handle<ZVText>(panelparts::Label(text, 2.5f, 3.5f));
    return root;
}

}  // namespace

void RegisterGauntletStageEffectDescriptionPanelTemplate() {
    engine::Templates::Register(GauntletStageEffectDescriptionPanelScript::kTemplate, BuildPanel);
}

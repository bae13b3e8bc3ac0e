/*
 * Runs one tip banner from its template to its removal. BuildBanner makes a still root with a
 * sliding child and hands the parts to the component; Init fills them and starts a chain of timed
 * steps: slide in, wait, SlideOut, destroy. A press on the button cuts the chain short by
 * destroying the root. Because the banner can go at any moment, the timed steps hold handles and
 * check them before acting.
 */
#include "src/features/heroes/TipFlyInItem.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/TipUtilities.h"

namespace {

constexpr float kPortraitSize = 1.2f;

}  // namespace

std::string TipFlyInItem::TitleOf(TipType type) {
    return LocalizationModel::GetLocalizedString("TIP_TITLE_" + ZVTool::GetEnumString(type));
}

// Without a hero the icon name stays empty, which skips the library lookup and leads to the
// default sprite.
void TipFlyInItem::ShowPortrait(engine::SpriteRenderer& portrait, const TipInfo& tipInfo) {
    const HeroData* hero = tipInfo.Hero();
    const std::string icon = hero ? HeroUISetters::GetHeroIconSpriteName(hero->SkinID()) : std::string();
    if (!icon.empty() && engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(heroparts::kHeroIconCollection, icon)))
        portrait.SetSprite(heroparts::kHeroIconCollection, icon);
    else
        portrait.SetSprite(panelparts::kSpriteCollection, "iconDefault");
}

// Without a slider nothing is timed: the banner then stays until it is pressed or destroyed from
// outside.
void TipFlyInItem::Init(const TipInfo& tipInfo) {
    tip = tipInfo;
    engine::GameObject* slider = animationIntermediate.Get();
    // Must come before the tween to x 0. The slider goes from 10 to 0 in 0.75 s, rests 5 s and
    // takes 0.75 s back, 6.5 s in all.
    if (slider) slider->transform().SetLocalPosition(offScreenStart);
    if (engine::SpriteRenderer* portrait = portraitSprite.Get()) ShowPortrait(*portrait, tipInfo);
    if (ZVText* text = buttonText.Get()) text->SetText(TitleOf(tipInfo.tipType));
    if (engine::Clickable* go = goButton.Get()) click_ = go->onClick.Subscribe([this] { GoButtonHandler(); });
    if (!slider) return;
    engine::Handle<TipFlyInItem> self(this);
    ZVTool::MoveToLocalX(slider, 0, ANIMATION_DURATION, engine::Ease::OutQuad, {}, [self] {
        // The stay ends with the banner when it goes first.
        if (TipFlyInItem* item = self.Get())
            ZVTool::ScheduleCallback(LINGER_DURATION, [self] {
                if (TipFlyInItem* lingering = self.Get()) lingering->SlideOut();
            }, item);
    });
}

void TipFlyInItem::SlideOut() {
    engine::GameObject* slider = animationIntermediate.Get();
    // The handle is to the root, not the slider, so the end of the slide removes the whole banner.
    // If the banner went during the slide, the callback finds nothing and does nothing.
    engine::Handle<engine::GameObject> banner = gameObject().handle();
    if (!slider) {
        engine::Destroy(&gameObject());
        return;
    }
    ZVTool::MoveToLocalX(slider, MOVE_X_OFF_POSITION, ANIMATION_DURATION, engine::Ease::InQuad, {}, [banner] {
        if (engine::GameObject* object = banner.Get()) engine::Destroy(object);
    });
}

void TipFlyInItem::GoButtonHandler() {
    PanelScript::PlayTapSound();
    // Copied before Destroy, since the member goes with the component; the lines after it use the
    // copy alone.
    const std::optional<TipInfo> pressed = tip;
    engine::Destroy(&gameObject());
    if (pressed) TipUtilities::GoButtonHandler(*pressed);
}

namespace {

engine::GameObject* BuildBanner(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TipFlyInItem", parent);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(TipFlyInItem::kSize);
    auto* item = root->AddComponent<TipFlyInItem>();
    engine::GameObject* slider = engine::GameObject::Create("Slide", &root->transform());
    slider->AddComponent<engine::RectTransform>()->SetSizeDelta(TipFlyInItem::kSize);
    item->animationIntermediate = slider->handle();
    // As large as the banner and a child of the slider, so a tap anywhere on the banner counts and
    // the tap area moves with it.
    panelparts::Button go = panelparts::MakeButton("TipGoButton", *slider, TipFlyInItem::kSize, 0, 0, "buttonWood");
    item->goButton = engine::Handle<engine::Clickable>(go.clickable);
    // The caption keeps to the right of the portrait.
    const float textWidth = TipFlyInItem::kSize.x - kPortraitSize - 0.5f;
    // The width is 5.6 - 1.2 - 0.5 = 3.9 and the centre (1.2 + 0.3) / 2 = 0.75, so the caption
    // spans -1.2 to 2.7, inside the right edge at 2.8.
    if (auto* caption = go.caption->gameObject().GetComponent<engine::RectTransform>()) {
        caption->SetSizeDelta({textWidth, TipFlyInItem::kSize.y});
        caption->SetAnchoredPosition({(kPortraitSize + 0.3f) / 2, 0});
    }
    go.caption->SetWidth(textWidth);
    item->buttonText = engine::Handle<ZVText>(go.caption);
    // Centred at -2.8 + 0.6 + 0.15 = -2.05, so it spans -2.65 to -1.45 and ends 0.25 before the
    // caption.
    engine::RectTransform& portrait = panelparts::Element("Portrait", go.clickable->gameObject(),
                                                          {kPortraitSize, kPortraitSize},
                                                          -TipFlyInItem::kSize.x / 2 + kPortraitSize / 2 + 0.15f, 0);
    item->portraitSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(portrait, "iconDefault"));
    return root;
}

}  // namespace

void RegisterTipFlyInTemplate() { engine::Templates::Register(TipFlyInItem::kTemplate, BuildBanner); }

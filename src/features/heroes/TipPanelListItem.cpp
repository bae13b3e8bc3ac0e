/*
 * Builds and fills one row of a tip list. BuildRow lays out portrait, texts and button from the
 * row's size and stores them in the component's handles; Init later writes the tip into them and
 * connects the button. Title and portrait come from TipFlyInItem's static helpers, so a row and a
 * banner show the same tip alike, and the press goes to TipUtilities. The description is made
 * here, by Description.
 */
#include "src/features/heroes/TipPanelListItem.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/PotionModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/TipFlyInItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/TipUtilities.h"

namespace {

// BuildRow derives the text column from these widths, so a wider portrait or button narrows the
// texts.
constexpr engine::Vec2 kRowSize{8.4f, 1.8f};
constexpr float kPortrait = 1.4f;
constexpr float kGoWidth = 1.8f;
constexpr engine::Color kInk{0.22f, 0.16f, 0.12f, 1};

}  // namespace

// A tip whose hero cannot be found still gets a text, with an empty name and 0 as the number.
std::optional<std::string> TipPanelListItem::Description(const TipInfo& tipInfo) {
    const HeroData* hero = tipInfo.Hero();
    const std::string name = hero ? HeroUISetters::GetHeroLocalizedName(*hero) : std::string();
    const std::string text = LocalizationModel::GetLocalizedString("TIP_DESC_" + ZVTool::GetEnumString(tipInfo.tipType));
    switch (tipInfo.tipType) {
        // The number is the goal, not the present state: a hero with 3 stars gives 4.
        case TipType::AddStar: return ZVTool::Format(text, name, hero ? hero->stars() + 1 : 0);
        case TipType::AddRank:
            // The step is added to the stored rank before the conversion to the displayed one, so
            // {1} is the next rank as the player sees it.
            return ZVTool::Format(text, name, hero ? HeroData::GetDisplayableRank(hero->rank() + 1) : 0);
        case TipType::Train: {
            const PotionModel* potions = PotionModel::instance();
            // Training names the highest level the available potions reach, which can be several
            // levels up, and 0 without a potion model.
            return ZVTool::Format(text, name, hero && potions ? potions->GetMaxAvailableLevel(*hero) : 0);
        }
        case TipType::EquipRune:
        case TipType::UpgradeSkill:
        case TipType::FindRune:
        case TipType::FindShard: return ZVTool::Format(text, name);
    }
    // Reached by a kind without a case above. A new TipType needs its own case there, or its rows
    // keep the template's description.
    ZVDebug::LogError(ZVTool::Format("TipType {0} not supported by TipPanelListItem.SetDescription.", int(tipInfo.tipType)));
    return std::nullopt;
}

// Each part is optional and filled on its own, so a description that fails still leaves the title,
// portrait and button working.
void TipPanelListItem::Init(const TipInfo& tipInfo) {
    tip = tipInfo;
    if (engine::SpriteRenderer* portrait = portraitSprite.Get()) TipFlyInItem::ShowPortrait(*portrait, tipInfo);
    if (ZVText* title = tipTitleText.Get()) title->SetText(TipFlyInItem::TitleOf(tipInfo.tipType));
    if (ZVText* description = tipDescriptionText.Get())
        if (std::optional<std::string> text = Description(tipInfo)) description->SetText(*text);
    if (engine::Clickable* go = goButton.Get()) click_ = go->onClick.Subscribe([this] {
        PanelScript::PlayTapSound();
        // Reads the stored copy, since the reference given to Init may be gone by the time of the
        // press.
        if (tip) TipUtilities::GoButtonHandler(*tip);
    });
}

namespace {

engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TipPanelListItem", parent);
    root->SetActive(false);  // woken by its list with its parts set
    engine::RectTransform& frame = *root->AddComponent<engine::RectTransform>();
    frame.SetSizeDelta(kRowSize);
    panelparts::Sprite(frame, "buttonBeige");
    auto* row = root->AddComponent<TipPanelListItem>();
    const float left = -kRowSize.x / 2;
    // The left edge is -4.2, so the portrait is centred at -4.2 + 0.2 + 0.7 = -3.3 and spans -4.0
    // to -2.6.
    engine::RectTransform& portrait =
        panelparts::Element("Portrait", *root, {kPortrait, kPortrait}, left + 0.2f + kPortrait / 2, 0);
    row->portraitSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(portrait, "iconDefault"));
    // The 0.8 is four gaps of 0.2: both edges and either side of the text. That leaves 8.4 - 1.4 -
    // 1.8 - 0.8 = 4.4, centred at -0.2, so the texts span -2.4 to 2.0 and the button 2.2 to 4.0.
    const float textWidth = kRowSize.x - kPortrait - kGoWidth - 0.8f;
    const float textX = left + 0.4f + kPortrait + textWidth / 2;
    // The title covers 0.1 to 0.8 in height and the description -0.8 to 0.1: they meet without
    // overlapping, so a taller one needs the other moved.
    engine::RectTransform& title = panelparts::Element("Title", *root, {textWidth, 0.7f}, textX, 0.45f);
    ZVText* titleText = panelparts::Label(title, 2.6f, 3.4f);
    engine::RectTransform& description = panelparts::Element("Description", *root, {textWidth, 0.9f}, textX, -0.35f);
    ZVText* descriptionText = panelparts::Label(description, 1.8f, 2.6f);
    for (ZVText* text : {titleText, descriptionText}) text->SetColour(kInk);
    row->tipTitleText = engine::Handle<ZVText>(titleText);
    row->tipDescriptionText = engine::Handle<ZVText>(descriptionText);
    panelparts::Button go = panelparts::MakeButton("TipGoButton", *root, {kGoWidth, 1.1f},
                                                   kRowSize.x / 2 - 0.2f - kGoWidth / 2, 0, "buttonGreen");
    go.caption->SetText("GO");
    row->goButton = engine::Handle<engine::Clickable>(go.clickable);
    return root;
}

}  // namespace

void RegisterTipPanelListItemTemplate() { engine::Templates::Register(TipPanelListItem::kTemplate, BuildRow); }

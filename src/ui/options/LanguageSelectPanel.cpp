/*
 * Builds the language picker and its rows from two templates and handles the choice.
 * CreateLanguageSelectPanel opens the panel, and Init then makes a row per available language
 * under the list and wakes it, which subscribes its button. A tap only opens a question; the
 * language is set in that question's yes callback. Both templates have to be registered before the
 * picker is opened.
 */
#include "src/ui/options/LanguageSelectPanel.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/options/OptionsPanels.h"

// ---- a row -------------------------------------------------------------------------------

void LanguageListItemScript::Awake() {
    // Runs when Init wakes the row, by which time BuildRow has set the button handle. A row
    // without a button still shows its language but ignores taps.
    if (engine::Clickable* item = button.Get()) click_ = item->onClick.Subscribe([this] { OnClick(); });
}

void LanguageListItemScript::Init(Language language, int positionIndex) {
    language_ = language;
    if (engine::SpriteRenderer* sprite = background.Get())
        sprite->color = positionIndex % 2 == 1 ? kOddColour : kEvenColour;
    if (ZVText* name = nameText.Get()) {
        // The name in its own language, whatever the current one: a reader of that language finds it.
        name->skipLocalization = true;
        name->SetText(LocalizationModel::GetLocalizedString(kNameId, language, true));
    }
}

void LanguageListItemScript::OnClick() {
    PanelScript::PlayTapSound();
    DialogRequest request;
    request.title = "LANGUAGE_SELECTION";
    request.description = "LANGUAGE_SELECTION_CONFIRM";
    request.maxFontSize = 3;
    // Copied so that the callback does not capture the row: YES still works if the picker is gone
    // by then.
    const Language language = language_;
    request.yes = [language](PanelScript*) { LocalizationModel::SetLanguage(language); };
    AlertPanels::CreateConfirmationPanel(request);
}

// ---- the panel -----------------------------------------------------------------------------

void LanguageSelectPanel::Init() {
    // Meant for one call per panel: rows are appended to rows_, so a second call would lay a
    // second set over the first.
    SetTitle("LANGUAGE");
    if (ZVText* header = headerText.Get()) header->SetText("PICK_LANGUAGE");
    engine::RectTransform* content = contentParent.Get();
    if (!content) return;
    // Counts the rows made and gives each its place. In a list 8 high with a rowStep of 1.4, row 0
    // is centred at 4 - 0.7 = 3.3 and row 1 at 4 - 2.1 = 1.9.
    int position = 0;
    for (Language language : LocalizationModel::AvailableLanguages()) {
        engine::GameObject* row = engine::Templates::Instantiate(LanguageListItemScript::kTemplate, &content->transform());
        auto* item = row ? row->GetComponent<LanguageListItemScript>() : nullptr;
        // Ends the loop instead of skipping the language, since the next row would come from the
        // same template.
        if (!item) {
            ZVDebug::LogError(std::string("[LanguageSelectPanel] Missing template ") + LanguageListItemScript::kTemplate);
            return;
        }
        // Drawn and touched through the panel's camera, like the rest of it.
        row->SetLayerRecursively(content->gameObject().Layer());
        // Stacked from the list's top, a row and a gap apart.
        if (auto* rect = row->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, content->SizeDelta().y / 2 - rowStep * (float(position) + 0.5f)});
        // BuildRow leaves the row inactive; it wakes here, once its layer and place are set.
        row->SetActive(true);
        // Passes the current position and then advances it, so the first row is 0 and takes the
        // even colour.
        item->Init(language, position++);
        rows_.emplace_back(item);
    }
}

// Returns null when the panel could not be opened.
LanguageSelectPanel* OptionsPanels::CreateLanguageSelectPanel() {
    auto* panel = PanelModel::Open<LanguageSelectPanel>(LanguageSelectPanel::kTemplate);
    if (panel) panel->Init();
    return panel;
}

// ---- templates -----------------------------------------------------------------------------

namespace {

constexpr engine::Vec2 kRowSize{7.6f, 1.2f};
constexpr float kRowSpacing = 0.2f;
constexpr float kHeaderHeight = 0.9f;
constexpr engine::Vec2 kBodySize{panelparts::kDialogWidth, 11};
constexpr engine::Color kInk{0.22f, 0.16f, 0.12f, 1};

engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::GameObject* row = engine::GameObject::Create("LanguageListItem", parent);
    row->SetActive(false);  // woken under its list
    row->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    engine::RectTransform& rect = engine::RectTransform::On(*row);
    rect.SetSizeDelta(kRowSize);
    auto* item = row->AddComponent<LanguageListItemScript>();
    item->background = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(rect, "backgroundBlueWhite"));
    item->button = engine::Handle<engine::Clickable>(row->AddComponent<engine::Clickable>());
    engine::RectTransform& name = panelparts::Element("LanguageName", *row, kRowSize);
    item->nameText = engine::Handle<ZVText>(panelparts::Label(name, 3, 4.5f));
    item->nameText->SetColour(kInk);  // on the row's pale paper
    return row;
}

// The parent is ignored; the root is created without one.
engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("LanguageSelectPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<LanguageSelectPanel>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kBodySize).gameObject();
    // The y just under the title, measured from the body's centre: half the height of 11 less the
    // padding and the title.
    const float top = kBodySize.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight;
    engine::RectTransform& header = panelparts::Element("Header", body, {panelparts::kDialogInnerWidth, kHeaderHeight}, 0,
                                                        top - kHeaderHeight / 2);
    panel->headerText = engine::Handle<ZVText>(panelparts::Label(header, 2.5f, 3.5f));
    // The list takes what the header and the bottom padding leave. With a top of 3 and a bottom of
    // -5 it would be 8 high and centred at -1.
    const float listTop = top - kHeaderHeight - panelparts::kDialogSpacing;
    const float listBottom = -kBodySize.y / 2 + panelparts::kDialogPadding;
    engine::RectTransform& list = panelparts::Element("LanguageList", body, {panelparts::kDialogInnerWidth, listTop - listBottom},
                                                      0, (listTop + listBottom) / 2);
    panel->contentParent = engine::Handle<engine::RectTransform>(&list);
    // 1.2 + 0.2 = 1.4 from centre to centre; Init places the rows by it.
    panel->rowStep = kRowSize.y + kRowSpacing;
    return root;
}

}  // namespace

void RegisterLanguageSelectTemplates() {
    engine::Templates::Register(LanguageSelectPanel::kTemplate, BuildPanel);
    engine::Templates::Register(LanguageListItemScript::kTemplate, BuildRow);
}

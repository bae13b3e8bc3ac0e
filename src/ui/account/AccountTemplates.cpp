// The templates of the account area: the account panel (its three sections, the text input
// and the main button), the name panel, the rate panel, the social media panel, the support
// panel and the update history with its rows.

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/account/AccountPanels.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelFields.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/account/AccountAreaPanels.h"
#include "src/ui/account/AccountPanelScript.h"
#include "src/ui/account/UpdateHistory.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
namespace pp = panelparts;

// The full-width parts and the half-width columns below are sized from this, so they follow the
// dialog's inner width. The offsets counted down from `top` are plain numbers and need adjusting
// by hand when a part changes height.
constexpr float kInner = pp::kDialogInnerWidth;
constexpr float kInputHeight = 1.1f;
constexpr float kRowHeight = 0.8f;
// Dark ink on the pale parts; the typed text a little darker than the hint.
constexpr engine::Color kInk{0.22f, 0.16f, 0.12f, 1};
constexpr engine::Color kHintInk{0.45f, 0.40f, 0.36f, 1};
// Pale ink on the panel's dark wood body, as its title is.
constexpr engine::Color kBodyInk{0.97f, 0.93f, 0.85f, 1};
constexpr float kTypedPoints = 3.2f;

using pp::InputBox;

// A white box that takes the focus on a tap, its typed text and its hint (`hintId` localized).
InputBox MakeInput(const char* name, GameObject& parent, Vec2 size, float x, float y, const char* hintId) {
    // Binds this area's inks and type size, so the account input and the name input look alike.
    return pp::MakeInput(name, parent, size, x, y, hintId, {kInk, kHintInk, kTypedPoints});
}

// Adds a child at (x, y) from its parent's centre and gives it a label in the pale ink, which
// suits the dark body and not the paper rows. With `raw` false the text is taken as a text id to
// localize; pass true for text that must show exactly as given.
ZVText* Text(const char* name, GameObject& parent, Vec2 size, float x, float y, float minPoints, float maxPoints,
             bool raw = false) {
    RectTransform& rect = pp::Element(name, parent, size, x, y);
    ZVText* label = pp::Label(rect, minPoints, maxPoints);
    label->SetColour(kBodyInk);
    label->skipLocalization = raw;
    return label;
}

// A label and its value on one row of the account info.
void InfoRow(GameObject& parent, const char* name, float y, Handle<ZVText>& label, Handle<ZVText>& value) {
    // The row is split at its middle: each half is kInner / 2 wide and centred a quarter of the
    // width from the middle. With an inner width of 8, the label would be centred at -2 and the
    // value at 2, each 4 wide.
    RectTransform& row = pp::Element(name, parent, {kInner, kRowHeight}, 0, y);
    label = Handle<ZVText>(Text("Label", row.gameObject(), {kInner / 2, kRowHeight}, -kInner / 4, 0, 2.4f, 3));
    // Raw, because the value is data such as a player's name, which must not be looked up as a
    // text id.
    value = Handle<ZVText>(Text("Value", row.gameObject(), {kInner / 2, kRowHeight}, kInner / 4, 0, 2.4f, 3, true));
}

// ---- the account panel ----

constexpr float kAccountHeight = 12.4f;

// Builds the parts of all five modes at once and stores a handle to each, so that setting a mode
// only has to show, hide and fill them. The root has no parent and is returned inactive. A part
// added here needs its handle on the panel too, or the modes cannot reach it.
GameObject* BuildAccountPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("AccountPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<AccountPanelScript>();
    GameObject& body = pp::BuildPanelFrame(*root, *panel, {pp::kDialogWidth, kAccountHeight}).gameObject();
    // The y just below the title, measured from the body's centre. Parts are placed by their
    // centres, so one of height h that starts right here sits at top - h / 2: the description is
    // 2.6 high and goes to top - 1.3.
    const float top = kAccountHeight / 2 - pp::kDialogPadding - pp::kTitleHeight - pp::kDialogSpacing;

    // The description, under the title.
    RectTransform& text = pp::Element("TextBody", body, {kInner, 2.6f}, 0, top - 1.3f);
    ZVText* descriptionLabel = pp::Label(text, 2.4f, 3.2f);
    descriptionLabel->SetColour(kBodyInk);
    panel->description = Handle<ZVText>(descriptionLabel);
    panel->textBody = Handle<RectTransform>(&text);

    // The prompt: the text input and the import's warning.
    RectTransform& prompt = pp::Element("PlayerPromptSection", body, {kInner, 2.4f}, 0, top - 4.0f);
    panel->playerPromptSection = prompt.gameObject().handle();
    InputBox input = MakeInput("TextInput", prompt.gameObject(), {kInner, kInputHeight}, 0, 0.4f, "ACCOUNT_INPUT_HINT");
    panel->textInput = Handle<engine::InputField>(input.field);
    // The input and the warning have handles of their own inside the prompt, so a mode can show
    // the section with either one alone.
    panel->textInputContainer = input.rect->gameObject().handle();
    RectTransform& warning = pp::Element("LoginWarning", prompt.gameObject(), {kInner, 1.2f}, 0, -0.6f);
    // Starts hidden; a mode that needs the warning has to turn it on as well as the section around
    // it.
    warning.gameObject().SetActive(false);
    panel->loginWarningGO = warning.gameObject().handle();
    ZVText* warningText = pp::Label(warning, 2.2f, 3);
    warningText->SetColour({1, 0.58f, 0.45f, 1});  // a warning's red, light enough for the wood
    panel->loginText = Handle<ZVText>(warningText);

    // The account's summary.
    RectTransform& stats = pp::Element("AccountStatsSection", body, {kInner, 3.4f}, 0, top - 2.0f);
    panel->accountStatsSection = stats.gameObject().handle();
    panel->accountStatsTitle = Handle<ZVText>(Text("StatsTitle", stats.gameObject(), {kInner, 0.9f}, 0, 1.25f, 3, 4));
    // The rows step down by 0.85, which is kRowHeight and a gap of 0.05: 0.35, -0.5, -1.35.
    InfoRow(stats.gameObject(), "NameRow", 0.35f, panel->nameLabel, panel->nameValue);
    InfoRow(stats.gameObject(), "LevelRow", -0.5f, panel->levelLabel, panel->levelValue);
    // InfoRow does not return the row it makes, so the stage row gets a parent of its own.
    // Switching maxStageGO then hides the label and the value together.
    RectTransform& stageRow = pp::Element("MaxStageRow", stats.gameObject(), {kInner, kRowHeight}, 0, -1.35f);
    panel->maxStageGO = stageRow.gameObject().handle();
    InfoRow(stageRow.gameObject(), "Row", 0, panel->maxStageLabel, panel->maxStageValue);

    // The main button.
    pp::Button confirm = pp::MakeButton("ConfirmButton", body, {pp::kButtonWidth, pp::kButtonHeight}, 0,
                                        top - 6.2f, AccountPanelScript::kBlueButton);
    // The caption stays unset here and the blue background is only a start: the mode supplies both
    // through these handles, along with the click action.
    panel->confirmButton = Handle<engine::Clickable>(confirm.clickable);
    panel->confirmButtonText = Handle<ZVText>(confirm.caption);
    panel->confirmButtonSprite = Handle<engine::SpriteRenderer>(confirm.sprite);

    // The banner that switches to logging in.
    const float bannerY = -kAccountHeight / 2 + pp::kDialogPadding + 1.1f;
    RectTransform& login = pp::Element("LoginSection", body, {kInner, 2.2f}, 0, bannerY);
    panel->loginSection = login.gameObject().handle();
    ZVText* loginDesc = Text("LoginDesc", login.gameObject(), {kInner, 0.8f}, 0, 0.6f, 2.2f, 2.8f);
    // This text and the banner's caption are text ids and are set here once, as a default for the
    // modes that show the section.
    loginDesc->SetText("ACCOUNT_LOGIN_DESC");
    panel->loginDescText = Handle<ZVText>(loginDesc);
    pp::Button banner = pp::MakeButton("LoginBannerButton", login.gameObject(), {kInner * 0.8f, 1.1f}, 0, -0.4f,
                                       "buttonOrange");
    banner.caption->SetText("LOGIN");
    panel->loginBannerButton = Handle<engine::Clickable>(banner.clickable);
    panel->loginButtonText = Handle<ZVText>(banner.caption);
    return root;
}

// ---- the name panel ----

constexpr float kNameHeight = 7.2f;

// Same scheme as the account panel: an inactive root, a frame, then parts whose handles the script
// uses. The prompt and the input hang from the top and the button stands on the bottom padding, so
// a change to kNameHeight widens or narrows the gap between them.
GameObject* BuildEditPlayerNamePanel(engine::Transform*) {
    GameObject* root = GameObject::Create("EditPlayerNamePanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<EditPlayerNamePanelScript>();
    GameObject& body = pp::BuildPanelFrame(*root, *panel, {pp::kDialogWidth, kNameHeight}).gameObject();
    const float top = kNameHeight / 2 - pp::kDialogPadding - pp::kTitleHeight - pp::kDialogSpacing;
    ZVText* prompt = Text("Description", body, {kInner, 1.2f}, 0, top - 0.6f, 2.4f, 3.2f);
    panel->description = Handle<ZVText>(prompt);  // the factory's description
    InputBox input = MakeInput("NameInput", body, {kInner, kInputHeight}, 0, top - 2.0f, "");
    panel->playerNameInput = Handle<engine::InputField>(input.field);
    pp::Button yes = pp::MakeButton("YesButton", body, {pp::kButtonWidth, pp::kButtonHeight}, 0,
                                    -kNameHeight / 2 + pp::kDialogPadding + pp::kButtonHeight / 2, "buttonGreen");
    panel->yesButton = Handle<engine::Clickable>(yes.clickable);
    panel->yesButtonText = Handle<ZVText>(yes.caption);
    panel->yesButtonSprite = Handle<engine::SpriteRenderer>(yes.sprite);
    return root;
}

// ---- the rate panel ----

constexpr float kRateHeight = 11;

GameObject* BuildRateGamePanel(engine::Transform*) {
    GameObject* root = GameObject::Create("RateGamePanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<RateGamePanelScript>();
    GameObject& body = pp::BuildPanelFrame(*root, *panel, {pp::kDialogWidth, kRateHeight}).gameObject();
    // The script has its own title handle beside the base panel's. It is copied after the frame is
    // built, so that both name the label the frame made.
    panel->titleText = panel->title;
    const float top = kRateHeight / 2 - pp::kDialogPadding - pp::kTitleHeight - pp::kDialogSpacing;
    RectTransform& stars = pp::Element("Stars", body, {3.6f, 1.2f}, 0, top - 0.6f);
    for (int i = 0; i < 3; ++i) {
        // Centres the three stars on the middle one: (i - 1) * 1.2 gives -1.2, 0 and 1.2. At 1.1
        // wide they leave gaps of 0.1 and take 3.5 of the 3.6 available.
        RectTransform& star = pp::Element("Star", stars.gameObject(), {1.1f, 1.1f}, (i - 1) * 1.2f, 0);
        pp::Sprite(star, "iconStageStarFill");
    }
    panel->descriptionText = Handle<ZVText>(Text("Description", body, {kInner, 2.4f}, 0, top - 2.6f, 2.4f, 3.2f));
    const Vec2 buttonSize{kInner * 0.8f, 1.2f};
    // The two buttons are 1.2 high and 1.4 apart, which leaves 0.2 between them; the box row below
    // keeps the same 0.2.
    pp::Button rate = pp::MakeButton("RateButton", body, buttonSize, 0, top - 4.6f, "buttonGreen");
    pp::Button later = pp::MakeButton("MaybeLaterButton", body, buttonSize, 0, top - 6.0f, "buttonBlue");
    panel->rateGameButton = Handle<engine::Clickable>(rate.clickable);
    panel->rateButtonText = Handle<ZVText>(rate.caption);
    panel->maybeLaterButton = Handle<engine::Clickable>(later.clickable);
    panel->maybeLaterButtonText = Handle<ZVText>(later.caption);
    // The never-again box: its frame, its tick and its label, one button.
    RectTransform& never = pp::Element("DontAskMeButton", body, {kInner, 1}, 0, top - 7.3f);
    panel->dontAskMeButton = Handle<engine::Clickable>(never.gameObject().AddComponent<engine::Clickable>());
    // The box ends 1.0 from the row's left edge. The label is kInner - 1.6 wide and shifted right
    // by 0.5, so it begins at 1.3 and clears the box by 0.3.
    RectTransform& box = pp::Element("CheckBox", never.gameObject(), {0.8f, 0.8f}, -kInner / 2 + 0.6f, 0);
    pp::Sprite(box, "frameWhite");
    RectTransform& tick = pp::Element("CheckMark", box.gameObject(), {0.7f, 0.7f});
    // The handle names the tick alone, so hiding it leaves the empty frame in view.
    panel->checkMark = Handle<engine::SpriteRenderer>(pp::Sprite(tick, "iconTick"));
    panel->dontAskMeButtonText =
        Handle<ZVText>(Text("Label", never.gameObject(), {kInner - 1.6f, 1}, 0.5f, 0, 2.2f, 2.8f));
    return root;
}

// ---- the social media panel ----

constexpr float kSocialHeight = 7.6f;

GameObject* BuildSocialMediaPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("SocialMediaPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<PanelScript>();
    GameObject& body = pp::BuildPanelFrame(*root, *panel, {pp::kDialogWidth, kSocialHeight}).gameObject();
    const float top = kSocialHeight / 2 - pp::kDialogPadding - pp::kTitleHeight - pp::kDialogSpacing;
    ZVText* prompt = Text("Description", body, {kInner, 1.2f}, 0, top - 0.6f, 2.4f, 3.2f);
    panel->description = Handle<ZVText>(prompt);
    // One button per page the server variables name, under its platform's caption.
    const char* kCaptions[] = {"SOCIAL_MEDIA_COMMUNITY", "SOCIAL_MEDIA_VIDEOS"};
    // Read while the panel is being built: a list that changes afterwards adds no button to a
    // panel that already exists.
    const std::vector<std::string>& links = ServerVarsModel::SocialMediaLinks;
    // Stops at the shorter of the two lists. With one link there is one button; with three, the
    // third is left out because it has no caption. Links pair with captions by position, so their
    // order matters. A further platform needs a caption here and more room, since kSocialHeight
    // does not grow with the count.
    for (size_t i = 0; i < links.size() && i < std::size(kCaptions); ++i) {
        const std::string name = "SocialMediaButton" + std::to_string(i);
        // Each button sits 1.5 below the last: top - 2.1, then top - 3.6.
        pp::Button button = pp::MakeButton(name.c_str(), body, {kInner * 0.8f, 1.2f}, 0, top - 2.1f - float(i) * 1.5f,
                                           i == 0 ? "buttonBlue" : "buttonRed");
        button.caption->SetText(kCaptions[i]);
        // The button carries its own address and platform, so the panel itself can stay a plain
        // PanelScript.
        auto* social = button.clickable->gameObject().AddComponent<SocialMediaButton>();
        social->url = links[i];
        social->socialMediaPlatform = kCaptions[i];
        social->button = Handle<engine::Clickable>(button.clickable);
    }
    return root;
}

// ---- the support panel ----

GameObject* BuildSupportPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("SupportPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<SupportPanel>();
    // The shared dialog already has the parts this panel needs, the description among them, so
    // only its colour is changed, through the handle.
    pp::BuildDialog(*root, *panel);
    if (ZVText* text = panel->description.Get()) text->SetColour(kBodyInk);
    return root;
}

// ---- the update history ----

constexpr float kHistoryHeight = 14;
constexpr float kHistoryRowWidth = kInner - 0.2f;

GameObject* BuildUpdateHistoryPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("UpdateHistoryPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<UpdateHistoryPanel>();
    GameObject& body = pp::BuildPanelFrame(*root, *panel, {pp::kDialogWidth, kHistoryHeight}).gameObject();
    // What is left of the height once both paddings, the title and its spacing are taken off.
    // Centred half of that above the bottom padding, the view ends exactly under the title's
    // spacing.
    const float viewHeight = kHistoryHeight - 2 * pp::kDialogPadding - pp::kTitleHeight - pp::kDialogSpacing;
    RectTransform& view = pp::Element("Viewport", body, {kInner, viewHeight}, 0, -kHistoryHeight / 2 +
                                                                                  pp::kDialogPadding + viewHeight / 2);
    pp::ScrollColumn column = pp::BuildScrollColumn(view, "Content", 0.3f, 0.2f, 0.4f);
    panel->contentParent = Handle<RectTransform>(column.content);
    panel->scrollRect = Handle<engine::ScrollRect>(column.scroll);
    return root;
}

// Unlike the panels, a row is created under the given parent and is left active. Its height of 2
// is provisional, set alike on the rect and the layout element, and lasts until the item measures
// its text.
GameObject* BuildUpdateHistoryItem(engine::Transform* parent) {
    GameObject* row = GameObject::Create("UpdateHistoryItem", parent);
    RectTransform& rect = RectTransform::On(*row);
    rect.SetSizeDelta({kHistoryRowWidth, 2});
    pp::Sprite(rect, "bgPaperTab");
    auto* item = row->AddComponent<UpdateHistoryItem>();
    auto* element = row->AddComponent<engine::LayoutElement>();
    element->preferredWidth = kHistoryRowWidth;
    element->preferredHeight = 2;
    item->layoutElementScript = Handle<engine::LayoutElement>(element);
    // The version on top, the change text below it; the row takes their heights once the
    // text is laid out (UpdateHistoryItem).
    RectTransform& version = pp::Element("Version", *row, {kHistoryRowWidth - 0.4f, 0.7f}, 0, 0.55f);
    item->versionText = Handle<ZVText>(pp::Label(version, 3, 3.4f));
    item->versionText->SetColour({0.55f, 0.16f, 0.1f, 1});
    RectTransform& change = pp::Element("Change", *row, {kHistoryRowWidth - 0.6f, 1}, 0, -0.4f);
    // Both limits are 2.4, so the text keeps one size and a long note makes the row taller instead
    // of the letters smaller.
    ZVText* changeText = pp::Label(change, 2.4f, 2.4f);
    // The dark ink, as the text stands on the row's paper and not on the wood.
    changeText->SetColour(kInk);
    item->changeText = Handle<ZVText>(changeText);
    return row;
}

}  // namespace

// Must run before any of these panels is opened by its template name. The history needs two
// entries: the panel, and the row that the panel instantiates for each version.
void RegisterAccountTemplates() {
    engine::Templates::Register(AccountPanelScript::kTemplate, BuildAccountPanel);
    engine::Templates::Register(EditPlayerNamePanelScript::kTemplate, BuildEditPlayerNamePanel);
    engine::Templates::Register(RateGamePanelScript::kTemplate, BuildRateGamePanel);
    engine::Templates::Register(AccountPanels::kSocialMediaTemplate, BuildSocialMediaPanel);
    engine::Templates::Register(SupportPanel::kTemplate, BuildSupportPanel);
    engine::Templates::Register(UpdateHistoryPanel::kTemplate, BuildUpdateHistoryPanel);
    engine::Templates::Register(UpdateHistoryItem::kTemplate, BuildUpdateHistoryItem);
}

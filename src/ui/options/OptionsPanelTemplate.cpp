// The options panel's template: the frame, one row per entry (a wide button with its label,
// the volumes with their level bar and the ball speed with its arrow), and the version line.

#include <string_view>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/options/LanguageSelectPanel.h"
#include "src/ui/options/OptionValueBar.h"
#include "src/ui/options/OptionsPanel.h"

namespace {

using Entry = OptionsPanel::Entry;

// The menus': the volumes, ball speed, notifications, tips, language, calendar, the two rows of
// small buttons and the wipe; a gauntlet battle's are one fewer.
constexpr int kMostEntries = 11;
constexpr float kRowHeight = 0.95f;
constexpr float kRowSpacing = 0.17f;
constexpr float kRowWidth = 7.8f;
// The pale or coloured face of a row's button inside its rim: a label's box no taller, so that
// a long label shrinks or wraps within the face rather than over the rim.
constexpr float kFaceHeight = 0.66f;
// The small buttons' captions keep off the rounded ends, and their two lines fit the face at
// this size, still readable.
constexpr float kSmallCaptionInset = 0.3f;
constexpr float kSmallCaptionMinPoints = 2.5f;
constexpr float kVersionHeight = 0.6f;
constexpr float kBodyHeight = 2 * panelparts::kDialogPadding + panelparts::kTitleHeight + panelparts::kDialogSpacing +
                              kMostEntries * kRowHeight + (kMostEntries - 1) * kRowSpacing + kRowSpacing +
                              kVersionHeight;
constexpr engine::Vec2 kBodySize{panelparts::kDialogWidth, kBodyHeight};
// A row's label on its left, its level bar or arrow on its right: the label takes what the
// side leaves, so the speed's narrower arrow leaves room for the longest speed label.
constexpr float kBarWidth = 1.9f;
constexpr float kBarHeight = 0.34f;
constexpr float kSpeedArrowWidth = 1.4f;
constexpr float kLabelLeft = 0.3f, kSideRight = 0.35f, kLabelGap = 0.05f;
constexpr float SideX(float side) { return kRowWidth / 2 - kSideRight - side / 2; }
constexpr float LabelWidth(float side) { return kRowWidth - kLabelLeft - kSideRight - kLabelGap - side; }
constexpr float LabelX(float side) { return -kRowWidth / 2 + kLabelLeft + LabelWidth(side) / 2; }
// The labels on the pale rows; the coloured buttons keep their white captions.
constexpr engine::Color kInk{0.22f, 0.16f, 0.12f, 1};
constexpr float kBadge = 0.55f;

struct EntryLook {
    Entry entry;
    const char* container;
    const char* button;
    const char* sprite;
};
constexpr EntryLook kEntries[] = {
    {Entry::Master, "MasterEntry", "MasterButton", "buttonBeige"},
    {Entry::Sound, "SoundEntry", "SoundButton", "buttonBeige"},
    {Entry::Music, "MusicEntry", "MusicButton", "buttonBeige"},
    {Entry::BallSpeed, "BallSpeedEntry", "BallSpeedButton", "buttonBeige"},
    {Entry::Notifications, "NotificationsEntry", "NotificationsButton", "buttonBeige"},
    {Entry::TipFlyIns, "TipFlyInsEntry", "TipFlyInsButton", "buttonBeige"},
    {Entry::StageParticles, "StageParticlesEntry", "StageParticlesButton", "buttonBeige"},
    {Entry::Aimer, "AimerEntry", "AimerButton", "buttonBeige"},
    {Entry::Language, "LanguageEntry", "LanguageButton", "buttonBlue"},
    {Entry::DailyLogin, "DailyLoginEntry", "DailyLoginButton", "buttonBlue"},
    {Entry::GauntletPotions, "GauntletPotionsEntry", "GauntletPotionsButton", "buttonBlue"},
    {Entry::AccountRow, "AccountRowEntry", nullptr, nullptr},
    {Entry::LinksRow, "LinksRowEntry", nullptr, nullptr},
    {Entry::WipeSave, "WipeSaveEntry", "WipeSaveButton", "buttonRed"},
    {Entry::Retire, "RetireEntry", "RetireButton", "buttonRed"},
    {Entry::Retry, "RetryEntry", "RetryButton", "buttonOrange"},
};

// A level bar at the row's right: its frame and a fill the bar resizes.
OptionValueBar* AddBar(engine::GameObject& row) {
    engine::RectTransform& frame = panelparts::Element("LevelBar", row, {kBarWidth, kBarHeight}, SideX(kBarWidth), 0);
    panelparts::Sprite(frame, "bar");
    engine::GameObject* fillObject = engine::GameObject::Create("LevelFill", &frame.transform());
    fillObject->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    auto* fill = fillObject->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, "barFillBlue");
    fill->size = {kBarWidth, kBarHeight};
    auto* bar = frame.gameObject().AddComponent<OptionValueBar>();
    bar->fill = engine::Handle<engine::SpriteRenderer>(fill);
    bar->fullWidth = kBarWidth;
    return bar;
}

engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("OptionsPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<OptionsPanel>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kBodySize).gameObject();

    panel->firstEntryY = kBodyHeight / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight -
                         panelparts::kDialogSpacing - kRowHeight / 2;
    panel->entryStep = kRowHeight + kRowSpacing;
    for (const EntryLook& look : kEntries) {
        engine::RectTransform& container = panelparts::Element(look.container, body, {kRowWidth, kRowHeight});
        panel->entries[size_t(look.entry)].container = container.gameObject().handle();
        if (!look.button) continue;  // a row of small buttons, built below
        panelparts::Button button = panelparts::MakeButton(look.button, container.gameObject(),
                                                           {kRowWidth, kRowHeight}, 0, 0, look.sprite);
        OptionsPanel::EntryParts& parts = panel->entries[size_t(look.entry)];
        parts.container = container.gameObject().handle();
        parts.button = engine::Handle<engine::Clickable>(button.clickable);
        parts.label = engine::Handle<ZVText>(button.caption);
        engine::GameObject& row = button.clickable->gameObject();
        if (std::string_view(look.sprite) == "buttonBeige") button.caption->SetColour(kInk);
        button.caption->SetHeight(kFaceHeight);
        const bool hasSide = look.entry == Entry::Master || look.entry == Entry::Sound || look.entry == Entry::Music ||
                             look.entry == Entry::BallSpeed;
        if (hasSide) {
            // The label keeps to the left of what the row shows on its right.
            const float side = look.entry == Entry::BallSpeed ? kSpeedArrowWidth : kBarWidth;
            auto* caption = button.caption->gameObject().GetComponent<engine::RectTransform>();
            caption->SetSizeDelta({LabelWidth(side), kFaceHeight});
            caption->SetAnchoredPosition({LabelX(side), 0});
            button.caption->SetWidth(LabelWidth(side));
            button.caption->SetMinFontSize(2.4f);  // a long label in one line
        }
        switch (look.entry) {
            case Entry::Master: panel->masterBar = engine::Handle<OptionValueBar>(AddBar(row)); break;
            case Entry::Sound: panel->soundBar = engine::Handle<OptionValueBar>(AddBar(row)); break;
            case Entry::Music: panel->musicBar = engine::Handle<OptionValueBar>(AddBar(row)); break;
            case Entry::BallSpeed: {
                // The speed's arrows on a small button of the generated art's proportions.
                engine::RectTransform& icon = panelparts::Element(
                    "BallSpeedIcon", row, {kSpeedArrowWidth, kSpeedArrowWidth * 0.375f}, SideX(kSpeedArrowWidth), 0);
                panel->ballSpeedIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(icon, "buttonNavigationArrow"));
                break;
            }
            default: break;
        }
    }
    // The menus' rows of small buttons: the account's, then the links'.
    struct Small {
        Entry row;
        const char* name;
        const char* sprite;
        engine::Handle<engine::Clickable>& button;
        engine::Handle<ZVText>& label;
    };
    const Small smalls[] = {
        {Entry::AccountRow, "AccountButton", "buttonGreen", panel->accountButton, panel->accountText},
        {Entry::AccountRow, "SupportButton", "buttonBlue", panel->supportButton, panel->supportText},
        {Entry::AccountRow, "RateButton", "buttonOrange", panel->rateButton, panel->rateText},
        {Entry::LinksRow, "UpdateHistoryButton", "buttonBlue", panel->updateHistoryButton, panel->updateHistoryText},
        {Entry::LinksRow, "SocialMediaButton", "buttonBlue", panel->socialMediaButton, panel->socialMediaText},
        {Entry::LinksRow, "PrivacyButton", "buttonBlue", panel->privacyButton, panel->privacyText},
    };
    for (Entry row : {Entry::AccountRow, Entry::LinksRow}) {
        engine::GameObject* container = panel->entries[size_t(row)].container.Get();
        int count = 0;
        for (const Small& small : smalls) count += small.row == row;
        const float width = (kRowWidth - (count - 1) * kRowSpacing) / float(count);
        int index = 0;
        for (const Small& small : smalls) {
            if (small.row != row) continue;
            const float x = -kRowWidth / 2 + width / 2 + float(index++) * (width + kRowSpacing);
            panelparts::Button button =
                panelparts::MakeButton(small.name, *container, {width, kRowHeight}, x, 0, small.sprite);
            button.caption->SetWidth(width - kSmallCaptionInset);
            button.caption->SetHeight(kFaceHeight);
            button.caption->SetMinFontSize(kSmallCaptionMinPoints);
            small.button = engine::Handle<engine::Clickable>(button.clickable);
            small.label = engine::Handle<ZVText>(button.caption);
        }
    }
    // The support desk's unread messages, on the support button's top right corner.
    engine::GameObject& support = panel->supportButton->gameObject();
    const engine::Vec2 supportSize = support.GetComponent<engine::RectTransform>()->SizeDelta();
    NotificationBadgeScript* badge =
        panelparts::CountBadge(support, kBadge, supportSize.x / 2 - kBadge / 3, kRowHeight / 2 - kBadge / 3);
    badge->useMaxNotificationThreshold = true;
    panel->supportNotificationBadge = engine::Handle<NotificationBadgeScript>(badge);
    const float versionY = -kBodyHeight / 2 + panelparts::kDialogPadding + kVersionHeight / 2;
    engine::RectTransform& version =
        panelparts::Element("Version", body, {panelparts::kDialogInnerWidth, kVersionHeight}, 0, versionY);
    panel->versionText = engine::Handle<ZVText>(panelparts::Label(version, 2, 2.6f));
    return root;
}

}  // namespace

void RegisterOptionsTemplates() {
    engine::Templates::Register(OptionsPanel::kTemplate, BuildPanel);
    RegisterLanguageSelectTemplates();
}

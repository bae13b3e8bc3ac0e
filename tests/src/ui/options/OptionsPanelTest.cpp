/*
 * Opens the options panel as the menus or a battle would, presses its real buttons and checks the
 * labels as well as what the presses change: mixer volumes, saved options, battle results, save
 * files and language. A battle's panel reports its result through a callback that collects into
 * `ended`, while the menus' panel has no such callback. Tests that press a button first run 15
 * frames, because the panel has to finish its opening animation. Confirmations are found as the
 * front panel and get the same wait before they are answered. Wiping the save and changing the
 * language restart the game, so those tests wait for a new GameController that has reached the
 * menu.
 */
#include "src/ui/options/OptionsPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/app/SaveModel.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TabNotificationControllers.h"
#include "src/ui/OptionsController.h"
#include "src/ui/options/LanguageSelectPanel.h"
#include "src/ui/options/OptionValueBar.h"
#include "src/ui/options/OptionsButton.h"
#include "src/ui/options/WipeSave.h"
#include "src/ui/SystemPopup.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "src/ui/options/OptionsPanels.h"

namespace {

using Entry = OptionsPanel::Entry;
using ResultEnum = ServerAPI::CoreGame::ResultEnum;

class Options : public paneltest::InTheMenus {
protected:
    // The callback writes to the fixture, so `ended` records the results in order, and an empty
    // list means that the battle goes on.
    OptionsPanel* OpenBattleOptions(GameType gameType = GameType::MainGame) {
        return OptionsPanels::CreateOptionsPanel(false, [this](ResultEnum result) { ended.push_back(result); }, gameType);
    }
    // An Entry's value is its index into the panel's entries.
    static std::string Label(OptionsPanel& panel, Entry entry) {
        return panel.entries[size_t(entry)].label->text();
    }
    void Press(OptionsPanel& panel, Entry entry) {
        Tap(*panel.entries[size_t(entry)].button);
    }
    /// The panel in front, when it is a confirmation.
    AlertPanelScript* FrontConfirmation() {
        // The open panels are listed back to front, so the last one is in front. The result is
        // null both when nothing is open and when the front panel is of another kind, so a test's
        // null check covers the two.
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<AlertPanelScript*>(open.back());
    }

    std::vector<ResultEnum> ended;
};

TEST_F(Options, TheMenusAndABattleShowTheirOwnEntries) {
    struct Case {
        bool inMenus;
        GameType battle;
        std::vector<Entry> shown, hidden;
    };
    // Each `shown` list is also the expected order from top to bottom, used by the stacking check.
    // The lists need not name each entry: the Gauntlet row says nothing about TipFlyIns and
    // LinksRow.
    const Case cases[] = {
        {true, GameType::None,
         {Entry::Master, Entry::Sound, Entry::Music, Entry::BallSpeed, Entry::Notifications, Entry::Language,
          Entry::AccountRow, Entry::LinksRow, Entry::WipeSave},
         {Entry::TipFlyIns, Entry::StageParticles, Entry::Aimer, Entry::DailyLogin, Entry::GauntletPotions,
          Entry::Retire, Entry::Retry}},
        {false, GameType::MainGame,
         {Entry::Master, Entry::Sound, Entry::Music, Entry::BallSpeed, Entry::StageParticles, Entry::Aimer,
          Entry::Retire, Entry::Retry},
         {Entry::Notifications, Entry::TipFlyIns, Entry::Language, Entry::DailyLogin, Entry::GauntletPotions,
          Entry::AccountRow, Entry::LinksRow, Entry::WipeSave}},
        {false, GameType::Gauntlet,
         {Entry::Master, Entry::Sound, Entry::Music, Entry::BallSpeed, Entry::StageParticles, Entry::Aimer,
          Entry::GauntletPotions, Entry::Retire, Entry::Retry},
         {Entry::Notifications, Entry::Language, Entry::DailyLogin, Entry::AccountRow, Entry::WipeSave}},
    };
    for (const Case& c : cases) {
        OptionsPanel* panel = c.inMenus ? OptionsPanels::CreateOptionsPanel(true) : OpenBattleOptions(c.battle);
        ASSERT_NE(panel, nullptr);
        for (Entry entry : c.shown) EXPECT_TRUE(panel->IsShown(entry)) << c.inMenus << " " << int(entry);
        for (Entry entry : c.hidden) EXPECT_FALSE(panel->IsShown(entry)) << c.inMenus << " " << int(entry);
        // The shown entries stack without gaps, top first.
        std::optional<float> above;
        // Hidden entries must leave no hole: each shown entry sits exactly one entryStep below the
        // one before it. The first has nothing above it and just sets the reference.
        for (Entry entry : c.shown) {
            const float y = panel->entries[size_t(entry)].container->transform().LocalPosition().y;
            if (above) {
                EXPECT_NEAR(*above - y, panel->entryStep, 1e-4f) << int(entry);
            }
            above = y;
        }
        // The panel is gone before the next case opens its own, so no case sees the previous one's
        // panel.
        panel->DestroyPanel();
        Engine().RunFrames(2);
    }
    // A battle's panel without a battle to end has nothing of a battle to offer.
    OptionsPanel* orphan = OptionsPanels::CreateOptionsPanel(false);
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->IsShown(Entry::Retire) || orphan->IsShown(Entry::Retry) || orphan->IsShown(Entry::Aimer));
}

TEST_F(Options, TheDailyLoginEntryShowsOnceTheCalendarIsUnlockedAndOpensIt) {
    // The entry depends on the player's level. Reaching it can bring up panels unasked, and one of
    // those in front would take the tap or be mistaken for the calendar.
    RaisePlayerLevel(ServerVarsModel::DailyLoginRewardsUnlockLevel);
    ClosePanelsThatOpenByThemselves();
    OptionsPanel* panel = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShown(Entry::DailyLogin));
    EXPECT_EQ(Label(*panel, Entry::DailyLogin), "Daily rewards");
    Engine().RunFrames(15);
    Press(*panel, Entry::DailyLogin);
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_FALSE(open.empty());
    EXPECT_NE(dynamic_cast<DailyLoginPanelScript*>(open.back()), nullptr) << "the calendar opens over the options";
    // The menus' options, once every entry the menus have shows, still end above the version.
    const float lowest = panel->entries[size_t(Entry::WipeSave)].container->transform().LocalPosition().y;
    const auto* version = panel->versionText->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(version, nullptr);
    // Compares edges, not centres: half a step below the entry's position is its lower edge, and
    // half the height above the version line's position is that line's upper edge.
    EXPECT_GE(lowest - panel->entryStep / 2, version->AnchoredPosition().y + version->SizeDelta().y / 2)
        << "the version line stays clear of the last entry";
}

TEST_F(Options, TheSupportDesksUnreadMessagesShowOnTheOptionsButtonAndTheSupportButton) {
    MainTabNotificationController* mainTab = MainTabNotificationController::OfMenus();
    ASSERT_NE(mainTab, nullptr);
    auto* gear = engine::GameObject::Find("OptionsButton")->GetComponent<OptionsButton>();
    ASSERT_NE(gear, nullptr);
    NotificationBadgeScript* gearBadge = gear->notificationBadgeScript.Get();
    ASSERT_NE(gearBadge, nullptr);
    EXPECT_FALSE(gearBadge->gameObject().ActiveSelf()) << "nothing unread, no badge";

    OptionsPanel* panel = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(panel, nullptr);
    NotificationBadgeScript* supportBadge = panel->supportNotificationBadge.Get();
    ASSERT_NE(supportBadge, nullptr);
    EXPECT_FALSE(supportBadge->gameObject().ActiveSelf());
    // Other sources may already count as important, so the test compares with this starting number
    // instead of a fixed one.
    const int othersImportant = mainTab->NotificationCount(TabNotificationType::Important);
    // Three unread messages show as 3 on both badges but raise the tab's count by one: the tab
    // counts that the desk has something, not how many messages.
    mainTab->OnSupportUnreadMessagesChanged(3);
    EXPECT_TRUE(gearBadge->gameObject().ActiveSelf());
    EXPECT_EQ(gearBadge->countText->text, "3");
    EXPECT_TRUE(supportBadge->gameObject().ActiveSelf());
    EXPECT_EQ(supportBadge->countText->text, "3");
    EXPECT_EQ(mainTab->NotificationCount(TabNotificationType::Important), othersImportant + 1)
        << "the Main tab counts the desk once";
    panel->DestroyPanel();
    Engine().RunFrames(2);

    // Sent while no options panel is open. The next panel has to fetch the count when it is
    // created, as it missed the change itself. Twelve is more than one digit and shows as 9+.
    mainTab->OnSupportUnreadMessagesChanged(12);
    EXPECT_EQ(gearBadge->countText->text, "9+");
    OptionsPanel* again = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->supportNotificationBadge->countText->text, "9+") << "a panel opened later shows the count at once";
    // A negative count is stored as 0, which hides both badges and takes the desk's one off the
    // tab's count again.
    mainTab->OnSupportUnreadMessagesChanged(-2);
    EXPECT_EQ(mainTab->SupportUnreadMessages(), 0) << "never below zero";
    EXPECT_FALSE(gearBadge->gameObject().ActiveSelf());
    EXPECT_FALSE(again->supportNotificationBadge->gameObject().ActiveSelf());
    EXPECT_EQ(mainTab->NotificationCount(TabNotificationType::Important), othersImportant);
}

TEST_F(Options, FourPressesOfTheSoundButtonShowOffOnceAndAnEmptyBarOnlyThen) {
    OptionsPanel* panel = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(panel, nullptr);
    Engine().RunFrames(15);  // past the opening animation
    EXPECT_EQ(Label(*panel, Entry::Sound), "Sound: Medium");
    std::vector<std::string> labels;
    std::vector<float> fills;
    // The levels go round in a circle from the default: Medium, High, OFF, Low and Medium again,
    // so four presses end where they began.
    for (int press = 0; press < 4; ++press) {
        Press(*panel, Entry::Sound);
        labels.push_back(Label(*panel, Entry::Sound));
        fills.push_back(panel->soundBar->Fraction());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Sound: High", "Sound: OFF", "Sound: Low", "Sound: Medium"}));
    // The fill is the level out of 3: High 3/3, OFF 0, Low 1/3, Medium 2/3. Comparing the vectors
    // allows no tolerance, so the bar must arrive at the same float values.
    EXPECT_EQ(fills, (std::vector<float>{1.0f, 0.0f, 1.0f / 3, 2.0f / 3}));
    EXPECT_EQ(AudioController::GetVolume(AudioGroup::SFX), AudioVolume::Medium) << "each press reached the mixer";

    Press(*panel, Entry::Master);
    EXPECT_EQ(Label(*panel, Entry::Master), "Volume: High");
    EXPECT_EQ(AudioController::GetVolume(AudioGroup::Master), AudioVolume::High);
    Press(*panel, Entry::BallSpeed);
    EXPECT_EQ(Label(*panel, Entry::BallSpeed), "Ball speed: Normal");
    EXPECT_EQ(panel->ballSpeedIcon->SpriteName(), "buttonNavigationArrowX2");
    EXPECT_EQ(Label(*panel, Entry::Notifications), "Notifications: ON");
    Press(*panel, Entry::Notifications);
    EXPECT_EQ(Label(*panel, Entry::Notifications), "Notifications: OFF");
    // The label alone could change without effect, so the option behind it is checked too.
    EXPECT_FALSE(OptionsController::instance()->optionNotification);
}

TEST_F(Options, ClosingThePanelSavesTheChangedOptions) {
    OptionsPanel* panel = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(panel, nullptr);
    Engine().RunFrames(15);
    // Two presses take the music from Medium through High to OFF, the level 0 searched for in the
    // saved text below.
    Press(*panel, Entry::Music);
    Press(*panel, Entry::Music);
    // Taken after the presses and just before the close, so a later save time can be put down to
    // the closing.
    const engine::UtcTime before = SaveModel::GetLastSaveTime();
    panel->DestroyPanel();
    Engine().RunFrames(2);
    EXPECT_GT(SaveModel::GetLastSaveTime(), before) << "the panel's close saved";
    const std::string saved = SaveModel::GetSaveString(SaveCategory::ISavableGame);
    EXPECT_NE(saved.find(R"("VolumeMusic":0)"), std::string::npos) << saved;
}

TEST_F(Options, RetireAndRestartAskFirstAndThenEndTheBattle) {
    struct Case {
        Entry entry;
        bool confirm;
        std::vector<ResultEnum> ended;
    };
    // Both entries are answered with YES and Retire also with NO; the NO case expects no result at
    // all.
    for (const Case& c : {Case{Entry::Retire, true, {ResultEnum::Retired}}, Case{Entry::Retry, true, {ResultEnum::Restart}},
                          Case{Entry::Retire, false, {}}}) {
        // The fixture lives through all the cases, so the results of the previous one are dropped
        // first.
        ended.clear();
        OptionsPanel* panel = OpenBattleOptions();
        ASSERT_NE(panel, nullptr);
        // A handle gives null once its panel is destroyed, so it can be asked after the answer,
        // when the raw pointer may no longer be used.
        const engine::Handle<OptionsPanel> options(panel);
        Engine().RunFrames(15);
        Press(*panel, c.entry);
        EXPECT_TRUE(ended.empty()) << "nothing ends before the answer";
        AlertPanelScript* question = FrontConfirmation();
        ASSERT_NE(question, nullptr);
        Engine().RunFrames(15);
        Tap(c.confirm ? *question->yesButton : *question->noButton);
        Engine().RunFrames(2);
        EXPECT_EQ(ended, c.ended) << int(c.entry);
        EXPECT_EQ(options.Get() == nullptr, c.confirm) << "YES closes the options, NO keeps them";
        // After NO the options are still open and would lie under the next case's panel.
        Panels().CloseAllActivePanels();
        Engine().RunFrames(2);
    }
}

TEST_F(Options, WipingTheSaveAsksFirstThenDeletesTheFilesAndRestartsFromNothing) {
    // The path has no extension: the save's .adat file and its .bak file share this root.
    const std::string gameSave = SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(SaveCategory::ISavableGame);
    OptionsPanel* panel = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(panel, nullptr);
    Engine().RunFrames(15);
    Press(*panel, Entry::Music);  // Medium to High, saved below
    // The save must really be on disk here, or finding no file after the wipe would prove nothing.
    ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
    ASSERT_TRUE(std::filesystem::exists(gameSave + ".adat"));

    // NO only closes the question: the files stay and saving goes on.
    Press(*panel, Entry::WipeSave);
    AlertPanelScript* question = FrontConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title->text(), WipeSave::kTitle);
    EXPECT_EQ(question->description->text(), WipeSave::kDescription);
    Engine().RunFrames(15);
    Tap(*question->noButton);
    Engine().RunFrames(2);
    EXPECT_TRUE(std::filesystem::exists(gameSave + ".adat"));
    // Asking the question must not stop saving by itself; that happens with YES alone.
    EXPECT_TRUE(SaveModel::CanSave());
    EXPECT_EQ(SystemPopup::Current(), nullptr);

    // YES: saving stops, the files go and the restart prompt shows.
    Press(*panel, Entry::WipeSave);
    question = FrontConfirmation();
    ASSERT_NE(question, nullptr);
    Engine().RunFrames(15);
    Tap(*question->yesButton);
    // With saving off, nothing can write the old progress back between the deletion and the
    // restart.
    EXPECT_FALSE(SaveModel::CanSave());
    EXPECT_FALSE(std::filesystem::exists(gameSave + ".adat"));
    EXPECT_FALSE(std::filesystem::exists(gameSave + ".bak"));
    SystemPopup* prompt = SystemPopup::Current();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Title(), "Save Wiped");
    EXPECT_EQ(prompt->Message(), "Your save file has been wiped.  Restart to generate a new save file.");

    // The restarted game starts as a first start: the music back at its default level.
    const GameController* before = GameController::instance();
    ASSERT_TRUE(prompt->Press(0));
    // Both conditions are needed: the old controller is itself in the Menu state, so the state
    // alone would end the wait before the restart. The limit of 30 frames turns a restart that
    // never comes into a failure instead of an endless loop.
    for (int frame = 0; frame < 30 && (GameController::instance() == before || GameController::gameState() != GameState::Menu);
         ++frame)
        Engine().Step();
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    // The save held High before the wipe, so Medium shows that the old file was not read.
    EXPECT_EQ(OptionsController::instance()->VolumeMusic, AudioVolume::Medium);
}

TEST_F(Options, ThePrivacyButtonWhereNoBrowserOpensShowsTheAddressAndLogsIt) {
    OptionsPanel* panel = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(panel, nullptr);
    Engine().RunFrames(15);
    Tap(*panel->privacyButton);
    // The tap must not end silently: the player gets the address to read, and the log carries it
    // as well.
    AlertPanelScript* told = FrontConfirmation();
    ASSERT_NE(told, nullptr) << "a tap that opens nothing says so";
    EXPECT_EQ(told->title->text(), "Privacy");
    EXPECT_EQ(told->description->text(),
              "No web browser can be opened here. The privacy policy is at:\n"
              "https://www.zelvanecorp.example/privacy-policy");
    EXPECT_TRUE(log.Contains(
        "[OptionsPanel] No browser can be opened; the privacy policy is at https://www.zelvanecorp.example/privacy-policy"));
}

TEST_F(Options, TheMenusOptionsButtonOpensTheMenusOptions) {
    auto* button = engine::GameObject::Find("OptionsButton");
    ASSERT_NE(button, nullptr);
    // Goes through the button in the menus' scene, not the factory, so the button's own wiring is
    // tested. Language shows that the menus' variant opened, as a battle's panel hides that entry.
    Tap(*button->GetComponent<OptionsButton>()->optionsButton);
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    auto* panel = dynamic_cast<OptionsPanel*>(open.front());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown(Entry::Language));
}

TEST_F(Options, ThePickerListsTheLanguagesWithTextsInTheirOwnNames) {
    // The rows follow this order, so row 0 is English and row 1 French. Counting from 0 makes the
    // first row an even one for the background colours.
    EXPECT_EQ(LocalizationModel::AvailableLanguages(), (std::vector<Language>{Language::English, Language::French}));
    LanguageSelectPanel* picker = OptionsPanels::CreateLanguageSelectPanel();
    ASSERT_NE(picker, nullptr);
    Engine().RunFrames(15);
    ASSERT_EQ(picker->Rows().size(), 2u);
    EXPECT_EQ(picker->Rows()[0]->nameText->text(), "English");
    EXPECT_EQ(picker->Rows()[1]->nameText->text(), "Français");
    EXPECT_EQ(picker->Rows()[0]->background->color, LanguageListItemScript::kEvenColour);
    EXPECT_EQ(picker->Rows()[1]->background->color, LanguageListItemScript::kOddColour);

    // The language in use: the question closes and nothing restarts.
    Tap(*picker->Rows()[0]->button);
    AlertPanelScript* question = FrontConfirmation();
    ASSERT_NE(question, nullptr);
    Engine().RunFrames(15);
    Tap(*question->yesButton);
    Engine().RunFrames(2);
    EXPECT_FALSE(GameController::isGameQuitting());
    EXPECT_EQ(LocalizationModel::currentLanguage(), Language::English);
    EXPECT_EQ(Panels().GetAllPanels(true).size(), 1u) << "the picker stays";
}

TEST_F(Options, EveryLabelReadsWholeInsideItsButtonsFaceInEachLanguage) {
    // A change of language restarts the game: the menu is reached again before the panels open.
    auto speak = [this](Language language) {
        // The old controller is remembered so that the wait below can tell the restarted game from
        // the one still sitting in the menu.
        const GameController* before = GameController::instance();
        LocalizationModel::SetLanguage(language);
        for (int frame = 0; frame < 30 && (GameController::instance() == before || GameController::gameState() != GameState::Menu);
             ++frame)
            Engine().Step();
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        // A restarted game may open panels by itself, which would lie over the options about to be
        // measured.
        ClosePanelsThatOpenByThemselves();
    };
    // French comes first because the game runs in English: each call is then a real change that
    // causes the restart `speak` waits for, and the run ends in English again.
    for (Language language : {Language::French, Language::English}) {
        speak(language);
        for (bool inMenus : {true, false}) {
            OptionsPanel* panel = inMenus ? OptionsPanels::CreateOptionsPanel(true) : OpenBattleOptions();
            ASSERT_NE(panel, nullptr);
            Engine().RunFrames(3);
            // These labels belong to buttons inside the rows, not to an entry of their own, so
            // they are listed by hand. The loop after them adds the label of each shown entry that
            // has one.
            std::vector<engine::Handle<ZVText>> labels = {panel->accountText,       panel->supportText,
                                                          panel->rateText,          panel->updateHistoryText,
                                                          panel->socialMediaText,   panel->privacyText};
            for (int entry = 0; entry < int(Entry::Count); ++entry)
                if (panel->IsShown(Entry(entry)) && panel->entries[size_t(entry)].label)
                    labels.push_back(panel->entries[size_t(entry)].label);
            for (const engine::Handle<ZVText>& label : labels) {
                // A battle's panel hides the account and links buttons, and a hidden label has no
                // layout worth measuring.
                if (!label || !label->gameObject().ActiveInHierarchy()) continue;
                const engine::TextRenderer& text = *label->textComponent();
                SCOPED_TRACE(text.text);
                // The label's parent is the button, so this is the height of the button's face.
                const float row = label->transform().Parent()->gameObject().GetComponent<engine::RectTransform>()->SizeDelta().y;
                // The box keeps inside the button's rim, and the drawn text inside the box.
                EXPECT_LT(text.maxHeight, row);
                // The small tolerance absorbs float rounding where the text fills its box exactly.
                EXPECT_LE(text.RenderedHeight(), text.maxHeight + 1e-4f);
                EXPECT_LE(text.RenderedWidth(), text.maxWidth + 1e-4f);
                // Text that shrinks to fit must do so without going below its smallest allowed
                // size.
                EXPECT_GE(text.DrawnFontSize(), text.fontSizeMin);
            }
            panel->DestroyPanel();
            Engine().RunFrames(2);
        }
    }
}

TEST_F(Options, AValueBarsFillStaysWithinTheBarForAnyValueAndMaximum) {
    engine::GameObject* frame = engine::GameObject::Create("Bar");
    engine::GameObject* fillObject = engine::GameObject::Create("Fill", &frame->transform());
    auto* fill = fillObject->AddComponent<engine::SpriteRenderer>("UI", "barFillBlue");
    auto* bar = frame->AddComponent<OptionValueBar>();
    bar->fill = engine::Handle<engine::SpriteRenderer>(fill);
    // With a full width of 2 the bar reaches from -1 to 1 around its centre, which gives the
    // position check below its numbers.
    bar->fullWidth = 2;
    struct Case {
        int value, maximum;
        int shownValue, shownMaximum;
        float fraction;
    };
    // The maximum is raised to at least 0 and the value then held between 0 and it: 5/3 becomes
    // 3/3, -1/3 becomes 0/3 and 1/-2 becomes 0/0. A maximum of 0 gives the fraction 0 instead of a
    // division by zero.
    const Case cases[] = {
        {2, 3, 2, 3, 2.0f / 3}, {3, 3, 3, 3, 1}, {5, 3, 3, 3, 1}, {-1, 3, 0, 3, 0},
        {0, 0, 0, 0, 0},        {4, 0, 0, 0, 0}, {1, -2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        bar->SetValue(c.value, c.maximum);
        EXPECT_EQ(bar->Value(), c.shownValue) << c.value << "/" << c.maximum;
        EXPECT_EQ(bar->Maximum(), c.shownMaximum) << c.value << "/" << c.maximum;
        EXPECT_FLOAT_EQ(bar->Fraction(), c.fraction) << c.value << "/" << c.maximum;
        EXPECT_FLOAT_EQ(fill->size.x, 2 * c.fraction);
        EXPECT_EQ(fillObject->ActiveSelf(), c.fraction > 0) << "an empty bar shows no sliver of fill";
        // The fill is centred on its position, so it must move as it narrows. At 2/3 it is 1.333
        // wide and centred at -0.333, which keeps its left edge at -1, the bar's left end.
        EXPECT_FLOAT_EQ(fillObject->transform().LocalPosition().x, c.fraction - 1) << "the fill grows from the left";
    }
}

}  // namespace

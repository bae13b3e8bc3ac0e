#pragma once
// The potions panel ("UPGRADE"): levels a hero with XP potions and gold. A two-way toggle
// picks one level (mode 0) or as many levels as the held potions reach (mode 1); the panel
// shows the potions that target needs (the potion model chooses the set that wastes the
// least XP), the gold it costs, and asks for the level-up on one tap of the level-up button
// (PotionModel::LevelUpWithPotions): the server's reply spends both and raises the hero.
//
// The bar then animates level by level: each step fills the bar of the level it shows and
// lasts 0.5 s divided by the steps still to go, the level-up effects play at every new level
// and the HP and damage gained show once at the end. `prevLevel` and `prevXp` are what the
// bar shows; a second level-up during an animation continues from there.
//
// The hero's XP changes reach the panel through its delayed redraw (DelayedRedraw): at the end
// of the frame, so that several changes of one frame cost one redraw, and while a battle runs
// on the return to the menus. The panel keeps the hero's id and looks its
// record up on use.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/model/PotionModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/features/heroes/DelayedRedraw.h"

class HeroData;
class HeroListItem;
class PotionsPanelItem;

class PotionsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/PotionsPanel";
    static constexpr const char* kLevelUpIconEffect = "ParticleSystem/Enemies/Death/SquareParticleFlash";
    static constexpr const char* kLevelUpTextEffect = "ParticleSystem/HUD/CircleFlashExpandPS";
    static constexpr const char* kRedrawRoutine = "XPProgressUI";
    static constexpr float kLevelProgressSeconds = 0.5f;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> HeroInfo;          ///< the hero card's parent
    engine::Handle<engine::GameObject> PotionsContainer;  ///< the rows' parent
    engine::Handle<ZVText> LevelText;
    engine::Handle<ZVText> LevelProgressText;
    engine::Handle<engine::SpriteRenderer> xpProgressBarSprite;  ///< scaled on x
    engine::Handle<engine::SpriteRenderer> XPProgressAnimationWhiteout;
    engine::Handle<ZVText> TitleText;
    engine::Handle<ZVText> NoPotionsText;
    engine::Handle<engine::GameObject> toggleButtonContainer;
    engine::Handle<engine::GameObject> maxLevelContainer;
    engine::Handle<engine::Clickable> LevelUpButton;
    engine::Handle<engine::SpriteRenderer> LevelUpButtonSprite;
    /// One per mode: the clickable item and its selected look.
    std::vector<engine::Handle<engine::Clickable>> toggleButtonSelected;
    std::vector<engine::Handle<engine::GameObject>> toggleButtonGO;
    engine::Handle<ZVText> levelButtonText;
    engine::Handle<ZVText> costText;
    /// The coin before the cost: the text renderer draws no inline sprites, so the payable
    /// and the unpayable coin are this sprite in colour and greyed.
    engine::Handle<engine::SpriteRenderer> costIcon;
    engine::Handle<ZVText> oneLevelTextSelected;
    engine::Handle<ZVText> oneLevelTextDeselected;
    engine::Handle<ZVText> maxLevelTextSelected;
    engine::Handle<ZVText> maxLevelTextDeselected;

    /// Builds the panel for the hero: its card, one row per enabled potion kind, the
    /// remembered mode and the selection.
    void InitPanel(const HeroData& heroData);
    /// Selects mode `index` (0 one level, 1 the maximum), remembers it in the options and
    /// refreshes.
    void ToggleButtonHandler(int index);
    /// Spends the selection when the gold reaches its cost.
    void LevelUpButtonHandler();
    /// Recomputes the target, the potions and the cost, and redraws the selection.
    void RefreshPanel();

    // ---- what the panel shows, for its readers ----
    int TargetLevel() const { return targetLevel; }
    int MaxLevel() const { return maxLevel; }
    int64_t CurrencyCost() const { return currencyCost; }
    int64_t PostXP() const { return postXP; }
    int CurrentLevellingIndex() const { return currentLevellingIndex; }
    const PotionModel::PotionCounts& PotionsToUse() const { return potionsToUse; }
    const std::map<std::string, engine::Handle<PotionsPanelItem>, std::less<>>& Items() const { return potionsPanelItems; }
    /// The duration of the bar's current step.
    float EachLevelProgressDuration() const { return eachLevelProgressDuration; }

protected:
    void OnDestroy() override;

private:
    HeroData* Hero() const;
    void BuildHeroCard(const HeroData& heroData);
    void BuildRows(const HeroData& heroData);
    void DrawLevel(int level, int xp);
    void UpdateCurrencyCost(bool showColouredCost, int64_t gold);
    void ShowPotionsNecessaryToLevelUp();
    void ShowModeTexts(int oneLevel, int maxLevels);
    void SetLevelUpButton(bool enabled);
    void XPProgressUIHandler();
    void DoneXpProgressAnimation();
    void PlayFinalAnimations();
    void PlayLevelUpAnimationPS();
    void ShowHpAndDamageIncrease(float oldDamage, float oldHp);
    void UpdateUIAtMaxLevel();
    void StopBarTweens();

    std::string heroID;
    int prevLevel = 0;
    int prevXp = 0;
    engine::Handle<HeroListItem> heroListItem;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    engine::Handle<engine::GameObject> levelUpTextPS;
    engine::Handle<engine::GameObject> levelUpIconPS;

    float eachLevelProgressDuration = kLevelProgressSeconds;
    bool incrementLevelAfterLevelUpAnimation = false;
    bool levelUp = false;
    float oldDamage = 0;
    float oldHp = 0;

    int currentLevellingIndex = 1;
    std::map<std::string, engine::Handle<PotionsPanelItem>, std::less<>> potionsPanelItems;
    int targetLevel = 0;
    int64_t postXP = 0;
    int maxLevel = 0;
    int64_t currencyCost = 0;
    PotionModel::PotionCounts potionsToUse;

    DelayedRedraw xpProgressRedraw{kRedrawRoutine, [this] { XPProgressUIHandler(); }};
    engine::Subscription xpChanged_;
    std::vector<engine::Subscription> clicks_;
};

/// Registers the panel's template and its row's. Once at start-up.
void RegisterPotionsPanelTemplates();

#pragma once
// The full-screen panel of one hero, in sections: a header (name, portrait, shard icon,
// rarity), the level with the training button (to the potions panel), the shards with the
// add-star and get-shards buttons, one row per skill, the rank with its rune slots and the
// add-rank button, the tags and main stats with a button to the full stat sheet, and a strip
// of the other heroes to flip through. The panel stars the hero up
// and ranks it up itself, through the hero model (the rank through the server's request).
//
// The panel names its hero by id and reads the record when it draws. Model events never
// redraw it directly: each requests the delayed redraw (DelayedRedraw), so the events of one
// frame redraw it once at the end of the frame, and during a battle once on the return to
// the menu. An upgrade the model refuses after the panel's own checks passed is shown to the
// player in an error alert; the model is left as it was.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/DelayedRedraw.h"
#include "src/features/heroes/SelectedHeroOrigin.h"
#include "src/ui/TipInfo.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class BottomHeroList;
class HeroData;
class HeroShardVisualsScript;
class HeroSkillInfoListItem;
class HeroTagListItem;
class RuneDisplayForHeroInfoPanel;
class NotificationBadgeScript;
class ZVText;

class HeroInfoPanel : public PanelScript {
public:
    /// The panel's template.
    static constexpr const char* kTemplate = "Moulds/HeroInfoPanel";
    /// The additive glow of buttons that invite an action.
    static constexpr engine::Color COLOR_ADD_STAR_FADE{0.2118f, 0.2118f, 0.2118f, 1};
    static constexpr int kMainStatRows = 5;
    /// The side of the pointer a tip places.
    static constexpr float kTipPointerSize = 0.8f;
    static constexpr const char* kTipPointerSprite = "tipPointerArrow";

    // ---- header ----
    engine::Handle<ZVText> heroName;
    engine::Handle<engine::SpriteRenderer> heroIconSprite;
    engine::Handle<HeroShardVisualsScript> heroShardSprite;
    std::vector<engine::Handle<engine::SpriteRenderer>> raritySpriteTints;
    engine::Handle<ZVText> heroRarityText;
    // ---- level ----
    engine::Handle<ZVText> levelText;
    engine::Handle<engine::SpriteRenderer> XPProgress;
    engine::Handle<ZVText> XPProgressText;
    engine::Handle<engine::Clickable> useXpPotionButton;
    engine::Handle<engine::SpriteRenderer> useXpPotionButtonSprite;
    engine::Handle<ZVText> useXpPotionButtonText;
    engine::Handle<engine::GameObject> levelLockedIcon;
    engine::Handle<NotificationBadgeScript> useXpPotionButtonNotificationBadgeScript;
    // ---- shards ----
    engine::Handle<ZVText> shardText;
    engine::Handle<engine::SpriteRenderer> shardProgress;
    engine::Handle<engine::Clickable> addStarButton;
    engine::Handle<engine::SpriteRenderer> addStarButtonSprite;
    engine::Handle<ZVText> addStarText;
    engine::Handle<ZVText> addStarGoldText;
    engine::Handle<engine::Clickable> getShardsButton;
    engine::Handle<engine::SpriteRenderer> getShardsButtonSprite;
    engine::Handle<ZVText> findShardsText;
    engine::Handle<engine::GameObject> shardContainer;
    engine::Handle<NotificationBadgeScript> starUpButtonNotificationBadgeScript;
    // ---- tags ----
    std::vector<engine::Handle<HeroTagListItem>> heroTagListUI;
    // ---- rank ----
    engine::Handle<ZVText> rankText;
    engine::Handle<engine::Clickable> addRankButton;
    engine::Handle<engine::SpriteRenderer> addRankButtonSprite;
    engine::Handle<ZVText> addRankGoldText;
    engine::Handle<ZVText> addRankText;
    engine::Handle<engine::GameObject> addRankButtonGO;
    engine::Handle<engine::GameObject> addRankCostSectionGO;
    engine::Handle<engine::GameObject> addRankButtonLockedGO;
    engine::Handle<ZVText> addRankHeroLockeText;
    engine::Handle<NotificationBadgeScript> rankUpButtonNotificationBadgeScript;
    /// One widget per rune slot in use (RunesPerRank).
    std::vector<engine::Handle<RuneDisplayForHeroInfoPanel>> runeDisplayItems;
    // ---- skills ----
    engine::Handle<engine::GameObject> heroSkillListGO;
    engine::Handle<ZVText> skillTitleText;
    // ---- stats ----
    std::vector<engine::Handle<ZVText>> statsHeader;
    std::vector<engine::Handle<ZVText>> statsDescription;
    engine::Handle<engine::Clickable> statsDisplayButton;
    /// The strip of other heroes along the bottom, for browsing.
    engine::Handle<BottomHeroList> bottomHeroList;

    /// Shows the hero; `allHeroes` is the browsing list, kept (by id) for the panels it opens.
    void InitPanel(const std::string& heroID, const std::vector<HeroData*>& allHeroes, SelectedHeroOrigin heroOrigin);
    /// Redraws every section from the hero's current record.
    void RefreshData();
    /// A pulsing pointer at what the tip asks to use (none without a tip): the star button, the
    /// shards, the rank button for a rank or rune, the skills' title, or the training button.
    void HandleTipDisplay(const std::optional<TipInfo>& tipInfo);
    /// The pointer HandleTipDisplay placed, or null.
    engine::GameObject* TipPointer() const { return tipPointer.Get(); }
    /// Requests the redraw at the end of the frame (in a battle: on the return to the menu).
    void RestartDelayedRefreshRoutine() { delayedRefresh.Request(*this); }

    static constexpr const char* kAddStarEffect = "ParticleSystem/HUD/AddStarPS";
    static constexpr const char* kAddRankEffect = "ParticleSystem/HUD/AddRankPS";
    /// How an upgrade is marked: its effect, and when and how far above its button its gains
    /// float up (a star-up's once its effect has played).
    struct Celebration {
        const char* effectTemplate;
        double textDelay;
        float textRise;
    };
    static constexpr Celebration kStarUp{kAddStarEffect, 3.5, 1.5f};
    static constexpr Celebration kRankUp{kAddRankEffect, 0, 0};

    /// The buttons' handlers.
    void AddRankOrEquipAll();
    void UseXPPotion();
    void AddStar();
    /// The star-gain effect over the screen (StarAnimationScript), at this depth.
    static constexpr float kStarUpAnimationZ = -50;
    void PlayStarUpAnimation();
    void GetShardsButtonHandler();
    void OpenStatsPanel();

    const std::string& HeroID() const { return heroID; }
    /// The ids of the browsing list the panel was opened with.
    const std::vector<std::string>& BrowsingList() const { return allHeroes; }
    SelectedHeroOrigin HeroOrigin() const { return heroOrigin; }
    /// The browsing list's heroes that still exist, in order.
    std::vector<HeroData*> AllHeroes() const;
    /// The skill rows, in the order shown.
    std::vector<HeroSkillInfoListItem*> SkillRows() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    HeroData* Hero() const;
    void BindButtons();
    void SubscribeModelEvents();
    void RebuildSkillRows(const HeroData& hero);
    void DrawHeader(const HeroData& hero);
    void XPProgressUIHandler(const HeroData& hero);
    void ShardProgressHandler(const HeroData& hero);
    void RankDisplayHandler(HeroData& hero);
    bool AllRuneSlotsFilled(const HeroData& hero) const;
    void StatsDisplayHandler(const HeroData& hero);
    void BottomStripHandler(const HeroData& hero);
    void MoveBottomHeroListZ();
    void CostHelper(int cost, bool disabled);
    /// Glows the sprite's additive colour in and out until stopped.
    engine::RoutineHandle GlowButtonSprite(engine::SpriteRenderer& buttonSprite);
    void StopGlow(engine::RoutineHandle& glow, engine::SpriteRenderer* sprite);
    /// The error alert of an upgrade the model refused.
    static void ShowUpgradeRefused(const char* description);
    /// The upgrade's effect over `button`, its sound and, after the celebration's delay
    /// (cancelled with the panel), the floating HP and damage gains since the values given.
    void CelebrateUpgrade(engine::Handle<engine::GameObject>& effect, const Celebration& celebration,
                          engine::Clickable& button, float oldDamage, float oldHp);

    std::string heroID;
    std::vector<std::string> allHeroes;
    SelectedHeroOrigin heroOrigin = SelectedHeroOrigin::None;
    engine::Handle<engine::GameObject> tipPointer;
    int totalRunes = 0;
    int topBarDisplayOptionsId = -1;
    std::vector<engine::Handle<HeroSkillInfoListItem>> heroSkillInfoListItems;
    engine::RoutineHandle xpGlow, starGlow;
    engine::Handle<engine::GameObject> newAddStarPS, newAddRankPS;
    DelayedRedraw delayedRefresh{"DelayedRefreshData", [this] { RefreshData(); }};
    std::vector<engine::Subscription> subscriptions;
};

/// Registers the panel's template.
void RegisterHeroInfoPanelTemplates();

/*
 * Fills the battle hero popup from a live HeroScript. Init draws the skill rows, portrait and
 * numbers, then hands over to one step for the leader skill and one for the effects. Level, class
 * and skills come from the hero's data, while damage and HP come from the script as they stand at
 * that moment. The leader section depends on the battle's current leader skill and on whether this
 * hero owns it or shares one of its tags.
 */
#include "src/features/heroes/CoreGameHeroInfoPanel.h"

#include <algorithm>

#include "engine/render/SpriteLibrary.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/BuffListItem.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/InfoPanelController.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/model/DeveloperOverrides.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

/// The effect rows' pitch, top to bottom from the list's first row.
constexpr float kEffectRowHeight = 0.95f;

/// The level number in white inside the "LEVEL_SHORT" text.
std::string WhiteLevel(int level) {
    // The inner call wraps the number in colour tags and the outer one puts the result into the
    // localized pattern, so the words around the number keep the label's own colour.
    return ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"),
                          ZVTool::Format("{0}{1}{2}", ZVDisplayConst::COLOUR_TAG_WHITE, level,
                                         ZVDisplayConst::COLOUR_END_TAG));
}

// A label the template did not set is skipped, so the callers need no checks of their own.
void ShowText(const engine::Handle<ZVText>& text, const std::string& words) {
    if (ZVText* label = text.Get()) label->SetText(words);
}

void ShowSection(const engine::Handle<engine::GameObject>& section, bool show) {
    if (engine::GameObject* object = section.Get()) object->SetActive(show);
}

}  // namespace

void CoreGameHeroInfoPanel::Init(HeroScript& heroScript) {
    const HeroData& heroData = heroScript.GetHeroData();
    skillRows.clear();
    if (engine::GameObject* skills = heroSkillContainer.Get())
        for (HeroSkillInfoListItem* row : HeroUISetters::GenerateSkillInfoListItems(
                 skills->transform(), heroSkillInfoListItemTemplate, heroData, false)) {
            row->OpenInBattleFor(heroScript);
            skillRows.emplace_back(row);
        }
    if (engine::SpriteRenderer* portrait = heroIconSprite.Get())
        heroparts::ShowPortrait(*portrait, "iconHero" + heroData.SkinID(), heroparts::kHeroIconCollection,
                                ZVDisplayConst::DEFAULT_SPRITE_NAME);
    // The title is passed on as a key, whereas the class below is localized here, because its
    // label is built to show its text as given.
    SetTitle("HERO_NAME_" + heroScript.SkinID());
    ShowText(classTitleText, LocalizationModel::GetLocalizedString("CLASS_TYPE_" + heroData.GetClassType()));
    ShowText(levelText, WhiteLevel(heroData.level()));
    ShowText(damageText, ZVTool::GetShortStringHeroDamage(heroScript.HeroDamage(), 100));
    ShowText(hpText, ZVTool::GetShortStringHeroHP(heroScript.CurrentHP(), 100));
    InitLeaderSkill(heroScript);
    InitEffects(heroScript);
}

// Three outcomes: the section is hidden, shown in the owner's form with tags and leader label, or
// shown in the form for a strengthened hero with the owner's portrait. Every pointer on the way
// from battle to owner may be null, and each such case ends in the hidden section.
void CoreGameHeroInfoPanel::InitLeaderSkill(HeroScript& heroScript) {
    const CoreGameController* battle = BattleLink::Of(heroScript);
    LeaderSkill* leader = battle ? battle->State().CurrentLeaderSkill.Get() : nullptr;
    HeroScript* owner = leader ? leader->Owner : nullptr;
    // A skill with no tag list is treated as having an empty one, so it applies to its owner
    // alone.
    const std::vector<std::string> tags =
        leader ? LeaderSkill::GetApplicableTagsForSkillById(leader->SkillID).value_or(std::vector<std::string>{})
               : std::vector<std::string>{};
    const bool isLeader = owner == &heroScript;
    const auto& heroTags = heroScript.Tags();
    // One shared tag is enough: with skill tags A and B, a hero carrying only B qualifies.
    const bool tagged = std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return heroTags.contains(tag); });
    if (!leader || !leader->HeroSkillData || !owner || (!isLeader && !tagged)) {
        ShowSection(leaderSkillContainerGo, false);
        return;
    }
    ShowSection(leaderSkillContainerGo, true);
    ::HeroSkillData record = *leader->HeroSkillData;
    // A developer's override shows the same skill at another level.
    if (const int level = DeveloperOverrides::OfRun().GetSkillLevelOverride(HeroSkillType::Leader); level > 0)
        record = ::HeroSkillData(record.BaseInfo(), level);
    // The handler holds its own copy of the record, so the panel it opens shows the same level as
    // the text here, override included. The owner is held by handle and tested at the tap, since
    // the hero may be gone by then.
    if (engine::Clickable* button = leaderSkillButton.Get())
        leaderClicked = button->onClick.Subscribe([owner = engine::Handle<HeroScript>(owner), record] {
            if (owner) HeroPanels::CreateHeroSkillInfoPanel(*owner.Get(), record);
        });
    ShowText(leaderSkillNameText, LocalizationModel::GetLocalizedString("SKILL_NAME_" + record.SkillID()));
    ShowText(leaderSkillLevelText, ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"), record.Level()));
    if (engine::SpriteRenderer* icon = leaderSkillIconSprite.Get()) {
        const std::string name = "icon" + record.SkillID();
        // Looked up beforehand so that a skill without its own icon gets the default sprite.
        const bool exists = engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(HeroSkillInfoListItem::kIconCollection, name));
        icon->SetSprite(HeroSkillInfoListItem::kIconCollection,
                        exists ? name : std::string(ZVDisplayConst::DEFAULT_SPRITE_NAME));
    }
    ShowSection(leaderSkillTagsSectionGo, isLeader);
    ShowSection(leaderSkillLeaderLabelGo, isLeader);
    ShowSection(leaderSkillHeroSectionGo, !isLeader);
    if (!isLeader) {
        if (engine::SpriteRenderer* portrait = leaderHeroIconSprite.Get())
            heroparts::ShowPortrait(*portrait, "iconHero" + owner->SkinID(), heroparts::kHeroIconCollection,
                                    ZVDisplayConst::DEFAULT_SPRITE_NAME);
        // The chips can be left as they are, because they sit inside the tags section that was
        // just hidden.
        return;
    }
    for (size_t i = 0; i < tagChips.size(); ++i) {
        HeroTagListItem* chip = tagChips[i].Get();
        if (!chip) continue;
        // With two tags and three chips, chips 0 and 1 are shown and filled and chip 2 is hidden.
        // Tags beyond the last chip are not shown.
        chip->gameObject().SetActive(i < tags.size());
        if (i < tags.size()) chip->Init(tags[i], true, tagColour, tagAdditiveColour);
    }
}

void CoreGameHeroInfoPanel::InitEffects(HeroScript& heroScript) {
    effectRows.clear();
    engine::GameObject* container = listItemContainer.Get();
    for (Effect* effect : heroScript.AttachedEffects().GetAllEffects()) {
        if (!effect || !effect->ShowInUI() || !container) continue;
        BuffListItem* row = BuffListItem::Create(&container->transform());
        // The offset counts rows already added, not effects visited, so an effect hidden from the
        // UI leaves no gap. The first three rows sit at y 0, -0.95 and -1.9. The row must
        // therefore join effectRows only after it is placed.
        row->transform().SetLocalPosition({0, -kEffectRowHeight * float(effectRows.size()), panelparts::kFrontZ});
        row->gameObject().SetLayerRecursively(gameObject().Layer());  // drawn by the panel's camera
        row->Init(effect, false);
        effectRows.emplace_back(row);
    }
    // ShowSection takes an object handle, so the label is turned into its object's handle, or into
    // an empty one that ShowSection ignores.
    ShowSection(noBuffText ? noBuffText->gameObject().handle() : engine::Handle<engine::GameObject>(), effectRows.empty());
}

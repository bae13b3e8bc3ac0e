/*
 * Turns the state of heroes into tips and carries out a tip's press. GetHighestPriorityTipForHero
 * picks at most one tip per hero by asking the models in a fixed order; GetTipsForHeroes gathers
 * these for a team and sorts them, so callers can take the front as the best offer.
 * GoButtonHandler goes the other way, from a tip back to its hero's card in the hero menu.
 */
#include "src/features/heroes/TipUtilities.h"

#include <algorithm>
#include <tuple>

#include "src/foundation/ZVDebug.h"
#include "src/foundation/Formatting.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroMenu.h"

std::optional<TipInfo> TipUtilities::GetHighestPriorityTipForHero(const HeroData* heroData) {
    const HeroModel* heroes = HeroModel::instance();
    if (!heroData || !heroes) return std::nullopt;
    const auto tip = [heroData](TipType type) { return TipInfo{heroData->uuid(), type}; };
    // The order of these checks is the priority: a hero who can both star up and train gets
    // AddStar alone.
    if (heroes->CanStarUp(*heroData, true)) return tip(TipType::AddStar);
    if (heroes->CanRankUp(*heroData, true)) return tip(TipType::AddRank);
    if (heroes->CanEquipAnyRune(*heroData) || heroes->CanCraftAnyRune(*heroData, true)) return tip(TipType::EquipRune);
    if (heroData->CanUpgradeAnyHeroSkill(true)) return tip(TipType::UpgradeSkill);
    if (heroes->CanLevelUp(*heroData, true)) return tip(TipType::Train);
    // Nothing can be done now; shards are worth finding only while a star is still to be gained.
    if (heroData->stars() >= ServerVarsModel::HeroMaxStars) return std::nullopt;
    return tip(TipType::FindShard);
}

std::vector<TipInfo> TipUtilities::GetTipsForHeroes(const std::vector<std::string>& heroUuids) {
    HeroModel* heroes = HeroModel::instance();
    if (!heroes) return {};
    struct Candidate {
        TipInfo tip;
        float power;
        std::string id;
    };
    std::vector<Candidate> candidates;
    for (const std::string& uuid : heroUuids) {
        const HeroData* hero = heroes->GetHeroDataWithUUID(uuid);
        if (!hero || hero->IsMockedHero()) continue;
        // Power is worked out once per hero here, so the sort compares stored values.
        if (std::optional<TipInfo> tip = GetHighestPriorityTipForHero(hero))
            candidates.push_back({*tip, FormulasModel::GetPowerLevel(*hero), hero->id()});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // The kind decides first, by its enum value, so reordering TipType reorders the offers.
        // Within one kind, power 120 comes before 300; the id settles equal power, which keeps the
        // result independent of team order.
        return std::tie(a.tip.tipType, a.power, a.id) < std::tie(b.tip.tipType, b.power, b.id);
    });
    std::vector<TipInfo> tips;
    for (const Candidate& candidate : candidates) tips.push_back(candidate.tip);
    return tips;
}

std::vector<TipInfo> TipUtilities::GetTipsForHeroes(const std::vector<std::shared_ptr<HeroData>>& heroes) {
    std::vector<std::string> uuids;
    // Empty slots are skipped; the rest are looked up again by uuid, so the tips rest on
    // HeroModel's data, not on the objects passed in.
    for (const std::shared_ptr<HeroData>& hero : heroes)
        if (hero) uuids.push_back(hero->uuid());
    return GetTipsForHeroes(uuids);
}

void TipUtilities::GoButtonHandler(const TipInfo& tipInfo) {
    if (PanelModel* panels = PanelModel::instance()) panels->CloseAllActivePanels();
    if (TabMenu* tabs = TabMenu::instance()) tabs->SwitchTabHandler(Tab::Hero);
    HeroMenu* menu = HeroMenu::OfTabMenu();
    HeroData* hero = tipInfo.Hero();
    HeroListItem* card = menu && hero ? menu->GetHeroListItem(hero) : nullptr;
    // By now the panels are closed and the tab has been switched; a missing menu, hero or card
    // ends here with that much done.
    if (!card) {
        ZVDebug::LogError(ZVTool::Format("Could not find the HeroListItem for {0} when the tip was clicked.  Aborting.",
                                         tipInfo.heroUuid));
        return;
    }
    // Set before the press is handled, so that the tip is in place when the hero's panel opens. A
    // card implies a menu, hence no further check.
    menu->SetCurrentTip(tipInfo);
    menu->HeroItemPressedHandler(*card);
}

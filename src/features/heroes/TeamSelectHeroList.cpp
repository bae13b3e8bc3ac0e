// TeamSelectPanel: the hero list (items, sections, sorting), team membership and its
// reactions, the leader and its bonus chips, the tag-requirement banner and the assignable
// skill and trait slots.

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/features/heroes/AssignableSkillListItem.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "src/model/tutorial/TutorialModel.h"

namespace {
using State = TeamSelectHeroItem::State;

// BonusOf hands out a reference to this for heroes without an entry, so it has to outlive those
// calls.
const TeamSelectPanel::HeroBonus kDefaultBonus{};

bool Contains(const std::set<std::string, std::less<>>& set, std::string_view value) { return set.count(value) > 0; }
}  // namespace

// ---- the items -----------------------------------------------------------------------------

void TeamSelectPanel::ChooseStartingSortingType() {
    // Settled first, because the stored sorting is kept per location and CreateHeroItem passes the
    // same location on to the cards.
    heroSortingLocation =
        Mode == PanelMode::Gauntlet ? HeroSortingLocation::TeamSelectGauntlet : HeroSortingLocation::TeamSelectGeneral;
    OptionsController* options = OptionsController::instance();
    currentHeroSortingType = options ? options->GetLastHeroSortingType(heroSortingLocation) : HeroSortingType::Level;
    // A stored type from the unused list falls back to Level. The fallback is stored too, because
    // the cards read the type from the options and not from the panel.
    if (std::find(std::begin(unusedHeroSortingTypes), std::end(unusedHeroSortingTypes), currentHeroSortingType) !=
        std::end(unusedHeroSortingTypes)) {
        currentHeroSortingType = HeroSortingType::Level;
        if (options) options->SetLastHeroSortingType(heroSortingLocation, currentHeroSortingType);
    }
}

void TeamSelectPanel::CreateHeroItems() {
    // Works on a copy, so the opener's list keeps its order and its nulls. The nulls go first
    // because the comparison below dereferences both heroes.
    HeroList available = setUp.availableHeroes;
    std::erase(available, nullptr);
    // Creation order settles ties and GetAvailableHeroItem; the shown order comes from sorting.
    std::stable_sort(available.begin(), available.end(),
                     [](const HeroData* a, const HeroData* b) { return a->level() > b->level(); });
    if (Mode == PanelMode::Gauntlet) {
        heroparts::SetActive(allowedHeroesContainer, true);
        if (gauntletPriorityHeroes) heroparts::SetActive(priorityHeroesContainer, true);
    }
    for (HeroData* hero : available) {
        // Outside the gauntlet an unusable hero goes to the unusable section even when it is also
        // a priority hero, because that test comes first.
        engine::Handle<engine::GameObject> section = otherHeroesContainer;
        if (Mode == PanelMode::Gauntlet) {
            section = GauntletHeroContainer(*hero, allowedHeroesContainer);
        } else if (Contains(unusableHeroUuids, hero->uuid())) {
            heroparts::SetActive(unusableHeroesBannerGo, true);
            section = unusableHeroesContainerGo;
        } else if (Contains(priorityHeroIds, hero->id())) {
            section = priorityHeroesContainer;
        }
        // A hero without a section gets no card here and does not enter the lists that sorting and
        // PlaceSavedTeam read.
        if (section) CreateHeroItem(hero, *section);
    }
    if (setUp.requiredHeroes) {
        for (HeroData* hero : *setUp.requiredHeroes) {
            if (!hero || !requiredHeroesContainerGo) continue;
            heroparts::SetActive(requiredHeroesBannerGo, true);
            heroparts::SetActive(requiredHeroesContainerGo, true);
            CreateHeroItem(hero, *requiredHeroesContainerGo);
        }
        if (Mode == PanelMode::Gauntlet)
            ZVDebug::LogError("Required heroes are not supported in gauntlet mode at this time.  You did something weird.");
        if (otherHeroesContainer && otherHeroesContainer->transform().Children().size() > 1)
            heroparts::SetActive(otherHeroesBanner, true);
    }
    if (Mode == PanelMode::Gauntlet) CreateGauntletHeroItems();
}

engine::Handle<engine::GameObject> TeamSelectPanel::GauntletHeroContainer(
    const HeroData& hero, const engine::Handle<engine::GameObject>& fallback) const {
    const GauntletModel* gauntlet = GauntletModel::instance();
    // Stamina is tested ahead of priority, so an exhausted priority hero lands among the others.
    // Without the gauntlet model this test is skipped.
    if (gauntlet && gauntlet->GetHeroStamina(hero.uuid()) < 1) return otherHeroesContainer;
    if (gauntletPriorityHeroes && std::find(gauntletPriorityHeroes->begin(), gauntletPriorityHeroes->end(), &hero) !=
                                      gauntletPriorityHeroes->end())
        return priorityHeroesContainer;
    return fallback;
}

void TeamSelectPanel::CreateGauntletHeroItems() {
    // The lists compare hero records by identity.
    const HeroList none;
    // none gives the reference something to bind to when there is no priority list, so the code
    // below needs no null check.
    const HeroList& priority = gauntletPriorityHeroes ? *gauntletPriorityHeroes : none;
    auto in = [](const HeroList& list, const HeroData* hero) { return std::find(list.begin(), list.end(), hero) != list.end(); };
    const HeroList& allowed = setUp.availableHeroes;
    // Collects the unlocked heroes that are neither allowed nor priority here: with A, B, C and D
    // unlocked, A allowed and B priority, C and D end up locked.
    HeroList lockedOwn;
    for (HeroData* hero : allUnlockedGauntletHeroes)
        if (hero && !in(allowed, hero) && !in(priority, hero)) lockedOwn.push_back(hero);

    heroparts::SetActive(allowedTavernHeroesBanner, !gauntletAllowedTavernHeroes.empty());
    heroparts::SetActive(allowedHeroesBanner, std::any_of(allowed.begin(), allowed.end(), [](const HeroData* hero) {
                             return hero != nullptr;
                         }));
    heroparts::SetActive(otherHeroesBanner, !lockedOwn.empty());
    if (allowedHeroesBannerText) allowedHeroesBannerText->SetText("GAUNTLET_ALLOWED_HEROES_BANNER");
    if (allowedTavernHeroesBannerText) allowedTavernHeroesBannerText->SetText("GAUNTLET_TAVERN_HEROES_BANNER");
    if (otherHeroesBannerText) otherHeroesBannerText->SetText("GAUNTLET_UNAVAILABLE_HEROES_BANNER");

    // Switches a section on when it is about to receive cards; an empty list leaves it untouched.
    auto place = [this](const HeroList& heroes, const engine::Handle<engine::GameObject>& section, State state) {
        if (heroes.empty() || !section) return;
        heroparts::SetActive(section, true);
        for (HeroData* hero : heroes) {
            CreateHeroItem(hero, *section, state);
            // PlaceSavedTeam and RunPreBattleChecks refuse the heroes in this set, and
            // UpdateAllTeamSelectHeroItemStates keeps their cards locked by it. Leaving the insert
            // out would let the next state update turn the card Available.
            if (state == State::Locked) unusableHeroUuids.insert(hero->uuid());
        }
    };
    place(lockedOwn, otherHeroesContainer, State::Locked);
    place(gauntletLockedTavernHeroes, otherHeroesContainer, State::Locked);
    // Recruits are placed one at a time, since stamina and priority can send each to a different
    // section.
    for (HeroData* hero : gauntletAllowedTavernHeroes)
        place({hero}, GauntletHeroContainer(*hero, allowedTavernHeroesContainer), State::Available);
    place(priority, priorityHeroesContainer, State::Available);
}

void TeamSelectPanel::UpdateGauntletPriorityHeroText() {
    if (gauntletRequiredHeroId.empty() || !priorityHeroesBannerText) return;
    // The slots hold heroes by id, and every required hero carries the node's one.
    const HeroList slots = SlotHeroes();
    const int placed = int(std::count_if(slots.begin(), slots.end(), [this](const HeroData* hero) {
        return hero && hero->id() == gauntletRequiredHeroId;
    }));
    // The banner counts to one: no required hero in the slots shows 0 of 1 at half alpha, one or
    // more shows 1 of 1 at full alpha.
    const int shown = std::min(placed, 1);
    priorityHeroesBannerText->SetText(LocalizationModel::GetFormattedString("GAUNTLET_PRIORITY_HERO", shown, 1));
    engine::Color colour = priorityHeroesBannerText->GetColour();
    colour.a = placed == 0 ? HALF_ALPHA : FULL_ALPHA;
    priorityHeroesBannerText->SetColour(colour);
}

// Makes one card and enters it in two lists: allHeroListItemsById for states, leader chips and
// lookup by id, and listedHeroes for sorting. Returns null, with nothing entered, when the
// template yields no card.
TeamSelectHeroItem* TeamSelectPanel::CreateHeroItem(HeroData* hero, engine::GameObject& container, State state) {
    engine::GameObject* made = engine::Templates::Instantiate(TeamSelectHeroItem::kTemplate, &container.transform());
    TeamSelectHeroItem* item = made ? made->GetComponent<TeamSelectHeroItem>() : nullptr;
    if (!item) return nullptr;
    made->SetLayerRecursively(container.Layer());  // drawn and tapped through the panel's camera
    made->SetActive(true);
    if (engine::Clickable* button = item->GetOnClickButton()) button->gameObject().SetName(kHeroItemPrefix + hero->id());
    item->Init(heroSortingLocation, hero, state);
    item->SetButtonAction([this](TeamSelectHeroItem& tapped) { HeroItemTapped(tapped); });
    if (!stageID.empty()) item->SetStageCompletionIcon(stageID);
    // The bonus arrives after Init has drawn the card, so the stat line picks it up at the next
    // redraw, such as the Refresh in SetHeroSortingType. The map is keyed by the record's address,
    // not by the hero's id.
    if (auto bonus = allBonusHeroes.find(hero); bonus != allBonusHeroes.end())
        item->SetBonusActive(true, bonus->second.HPMultiplier, bonus->second.DamageMultiplier);
    const engine::Handle<TeamSelectHeroItem> handle(item);
    // try_emplace keeps the first card made for an id, so creation order decides which one the map
    // holds. listedHeroes takes each card together with its section.
    allHeroListItemsById.try_emplace(hero->id(), handle);
    listedHeroes.push_back({hero, handle, container.handle()});
    return item;
}

// ---- sorting -------------------------------------------------------------------------------

const TeamSelectPanel::HeroBonus& TeamSelectPanel::BonusOf(const HeroData& hero) const {
    auto found = allBonusHeroes.find(&hero);
    return found == allBonusHeroes.end() ? kDefaultBonus : found->second;
}

// A negative result puts h1 first: the higher value leads, and equal values fall back to ascending
// id. Bonuses count, so 1000 damage with a multiplier of 1.5 sorts as 1500, ahead of a plain 1200.
int TeamSelectPanel::CompareHeroes(const HeroData& h1, const HeroData& h2) const {
    const HeroSortingType type = currentHeroSortingType;
    // Names go straight to the model's comparer, as no bonus touches them.
    if (type == HeroSortingType::Name) return HeroData::HeroComparer(type).Compare(h1, h2);
    const HeroBonus& r1 = BonusOf(h1);
    const HeroBonus& r2 = BonusOf(h2);
    float a = HeroData::GetSortingVal(h1, type);
    float b = HeroData::GetSortingVal(h2, type);
    // Power level takes both multipliers into its formula, so the plain values read above are
    // replaced rather than scaled.
    if (type == HeroSortingType::PowerLevel) {
        a = FormulasModel::GetPowerLevel(h1, r1.DamageMultiplier, r1.HPMultiplier);
        b = FormulasModel::GetPowerLevel(h2, r2.DamageMultiplier, r2.HPMultiplier);
    } else if (type == HeroSortingType::Damage) {
        a *= r1.DamageMultiplier;
        b *= r2.DamageMultiplier;
    } else if (type == HeroSortingType::HP) {
        a *= r1.HPMultiplier;
        b *= r2.HPMultiplier;
    }
    if (a != b) return a > b ? -1 : 1;
    return h1.id().compare(h2.id()) < 0 ? -1 : h1.id() == h2.id() ? 0 : 1;
}

void TeamSelectPanel::SetHeroSortingType(HeroSortingType type) {
    // Set before the sort, because the comparison and CompareHeroes read the type from this field.
    currentHeroSortingType = type;
    // Stored before the cards are refreshed below, because each card reads the sorting type back
    // from the options to choose its stat line.
    if (OptionsController* options = OptionsController::instance())
        options->SetLastHeroSortingType(heroSortingLocation, type);
    // Sorts a copy, so listedHeroes stays in creation order for the next stable sort. Entries
    // whose card or section is gone are dropped because the loop below dereferences both.
    std::vector<ListedHero> order = listedHeroes;
    std::erase_if(order, [](const ListedHero& listed) { return !listed.item || !listed.section; });
    std::stable_sort(order.begin(), order.end(), [this](const ListedHero& x, const ListedHero& y) {
        if (currentHeroSortingType == HeroSortingType::Stamina) {
            // The gauntlet's stamina, lowest first, then power, highest first.
            const GauntletModel* gauntlet = GauntletModel::instance();
            const int staminaX = gauntlet ? gauntlet->GetHeroStamina(x.hero->uuid()) : 0;
            const int staminaY = gauntlet ? gauntlet->GetHeroStamina(y.hero->uuid()) : 0;
            if (staminaX != staminaY) return staminaX < staminaY;
            return x.hero->GetPowerLevel() > y.hero->GetPowerLevel();
        }
        const int compared = CompareHeroes(*x.hero, *y.hero);
        if (compared != 0) return compared < 0;
        return !x.hero->IsUnlocked() && y.hero->IsUnlocked();
    });
    // Each item becomes the last child of its section, in sorted order.
    for (const ListedHero& listed : order) {
        engine::Transform& item = listed.item->transform();
        engine::Transform& section = listed.section->transform();
        if (item.Parent() != &section) item.SetParent(&section, false);
        // With children C, A, B and the sorted order A, B, C, sending each card to the end in turn
        // gives C, B, A, then C, A, B, then A, B, C. Children of the section that are not cards
        // end up in front.
        item.SetSiblingIndex(section.ChildCount() - 1);
        listed.item->Refresh();
    }
    if (sortButtonText) sortButtonText->SetText("SORTING_TYPE_" + ZVTool::GetEnumString(type));
}

void TeamSelectPanel::SortButtonHandler() {
    PlayTapSound();
    // Steps to the type after the current one and wraps at the end: with three types, index 2
    // gives 3 % 3 = 0. A current type that is not in the list counts as -1, so the first type
    // follows.
    auto current = std::find(heroSortingTypes.begin(), heroSortingTypes.end(), currentHeroSortingType);
    const int index = current == heroSortingTypes.end() ? -1 : int(current - heroSortingTypes.begin());
    // Has to return before the modulo below, which would divide by zero for an empty list.
    if (heroSortingTypes.empty()) return;
    SetHeroSortingType(heroSortingTypes[size_t(index + 1) % heroSortingTypes.size()]);
}

// ---- membership ----------------------------------------------------------------------------

void TeamSelectPanel::PlaceSavedTeam() {
    // Needs the cards and the set of unusable heroes, so it has to follow CreateHeroItems.
    if (!setUp.team) return;
    const std::vector<Team::HeroPtr>& saved = setUp.team->Heroes();
    for (size_t i = 0; i < saved.size() && i < heroSlotItems.size(); ++i) {
        TeamSelectSlotItem* slot = heroSlotItems[i].Get();
        if (!slot) continue;
        HeroData* hero = saved[i].get();
        const bool listed = hero && allHeroListItemsById.count(hero->id()) && !Contains(unusableHeroUuids, hero->uuid());
        // Among several saved leaders the first in slot order stays, and the slot of a later one
        // is emptied. RunPreBattleChecks would refuse a team with two.
        const bool secondLeader = listed && hero->IsLeader() && leaderHeroUuid && *leaderHeroUuid != hero->uuid();
        if (!listed || secondLeader) {
            slot->SetHero(SlotHeroRequest{});
            continue;
        }
        // Taken before the loop moves on, so that a leader in a later slot is recognised as the
        // second.
        if (hero->IsLeader() && !leaderHeroUuid) SetLeader(*hero);
        AddHeroToTeam(hero, slot, false);
    }
}

void TeamSelectPanel::AddHeroToTeam(HeroData* hero, TeamSelectSlotItem* slot, bool waitOneFrame) {
    // FirstEmptySlotItem gives null for a full team, and the hero in the first slot is then
    // replaced.
    if (!slot) slot = heroSlotItems.empty() ? nullptr : heroSlotItems.front().Get();
    if (!slot || !hero) return;
    // The replaced hero is reported as removed before the new one is reported as added. If both
    // lead, the old one gives up the leadership first; in the reverse order its removal would find
    // the newcomer's uuid there and leave the old chips unrefreshed in between.
    if (HeroData* old = slot->Hero()) TeamChangedDelegate.Invoke(old, false);
    // Bonuses reach the slot in dungeon mode alone; other modes pass the default values.
    const HeroBonus bonus = Mode == PanelMode::Dungeon ? BonusOf(*hero) : HeroBonus{};
    // onComplete starts a chain: InitAssignableSkillSlotsForHero binds the skill slots to the
    // first hero, CountEmptyAssignableSlots recounts the open ones, and UpdateButtonStatuses
    // schedules the buttons' redraw.
    slot->SetHero(SlotHeroRequest{.hero = hero,
                                  .hpMult = bonus.HPMultiplier,
                                  .dmgMult = bonus.DamageMultiplier,
                                  .bonusTag = bonus.BonusTag,
                                  .dungeonId = bonus.DungeonId,
                                  .waitOneFrame = waitOneFrame,
                                  .onComplete = [this] { InitAssignableSkillSlotsForHero(); }});
    TeamChangedDelegate.Invoke(hero, true);
}

void TeamSelectPanel::RemoveHeroFromTeam(HeroData* hero) {
    if (!hero) return;
    for (const engine::Handle<TeamSelectSlotItem>& slot : heroSlotItems) {
        // Compared by uuid, because a recruit and one of the player's heroes may share an id. A
        // hero that stands in no slot changes nothing and sends no event.
        if (!slot || !slot->Hero() || slot->Hero()->uuid() != hero->uuid()) continue;
        slot->SetHero(SlotHeroRequest{.waitOneFrame = true, .onComplete = [this] { InitAssignableSkillSlotsForHero(); }});
        TeamChangedDelegate.Invoke(hero, false);
        return;
    }
}

void TeamSelectPanel::HeroItemTapped(TeamSelectHeroItem& item) {
    // A tap fills the first empty slot, so that taps alone can fill the team; only a full
    // team has its first hero replaced.
    if (item.CurrentState() == State::Available) AddHeroToTeam(item.Hero(), FirstEmptySlotItem(), true);
    else if (item.CurrentState() == State::Active) RemoveHeroFromTeam(item.Hero());
}

void TeamSelectPanel::SubscribeReactions() {
    // Subscribed ahead of the card states, which read leaderHeroUuid to mark second leaders. The
    // two direct calls below bring chips and cards in line with the team as it stands, without
    // waiting for a change.
    reactions.push_back(TeamChangedDelegate.Subscribe(
        [this](HeroData* hero, bool isAdd) { TryUpdateLeader(hero, isAdd); }));
    UpdateLeaderBonusVisuals();
    reactions.push_back(TeamChangedDelegate.Subscribe([this](HeroData*, bool) { UpdateAllTeamSelectHeroItemStates(); }));
    UpdateAllTeamSelectHeroItemStates();
}

// Keeps the two sets that others read: teamUuids for RunPreBattleChecks and teamIds for
// UpdateAllTeamSelectHeroItemStates. For the same change it has to run before the states are
// updated, or the cards would show the previous team.
void TeamSelectPanel::UpdateTeamHashSets(const HeroData* hero, bool isAdd) {
    if (!hero) return;
    if (isAdd) {
        teamUuids.insert(hero->uuid());
        teamIds.insert(hero->id());
    } else {
        teamUuids.erase(hero->uuid());
        teamIds.erase(hero->id());
    }
}

// ---- the leader ----------------------------------------------------------------------------

void TeamSelectPanel::TryUpdateLeader(const HeroData* hero, bool isAdd) {
    // An added hero without leader skills leaves the leader as it was, because SetLeader returns
    // early. A removed hero clears it when the uuids match; an unset leader equals no uuid.
    if (hero && isAdd) SetLeader(*hero);
    else if (hero && leaderHeroUuid == hero->uuid()) ClearLeader();
    UpdateLeaderBonusVisuals();
}

void TeamSelectPanel::SetLeader(const HeroData& hero) {
    const std::vector<const HeroSkillData*> skills = hero.GetAllLeaderSkills();
    if (skills.empty()) return;
    leaderHeroUuid = hero.uuid();
    // The first leader skill alone supplies the tags. When none are found for it the list is
    // empty, which leaves a leader without bonus chips.
    leaderSkillTags = LeaderSkill::GetApplicableTagsForSkillById(skills.front()->SkillID()).value_or(std::vector<std::string>());
}

void TeamSelectPanel::ClearLeader() {
    leaderHeroUuid.reset();
    leaderSkillTags.clear();
}

// Gives the first leader tag that the hero also carries, in the order of leaderSkillTags: tags X
// and Y against a hero with Y and Z give Y. The leader itself gets none.
std::optional<std::string> TeamSelectPanel::LeaderBonusTagFor(const HeroData* hero) const {
    if (!hero || !leaderHeroUuid || *leaderHeroUuid == hero->uuid()) return std::nullopt;
    for (const std::string& tag : leaderSkillTags)
        if (hero->GetTagsSet().count(tag)) return tag;
    return std::nullopt;
}

void TeamSelectPanel::UpdateLeaderBonusVisuals() {
    // Slots and cards without a bonus are passed an empty tag, which hides a chip left from an
    // earlier leader.
    for (const engine::Handle<TeamSelectSlotItem>& slot : heroSlotItems)
        if (slot) slot->SetLeaderBonus(LeaderBonusTagFor(slot->Hero()).value_or(std::string()));
    for (const auto& [id, item] : allHeroListItemsById)
        if (item) item->SetLeaderBonus(LeaderBonusTagFor(item->Hero()).value_or(std::string()));
}

void TeamSelectPanel::UpdateAllTeamSelectHeroItemStates() {
    for (const auto& [id, item] : allHeroListItemsById) {
        const HeroData* record = item ? item->Hero() : nullptr;
        if (!record) continue;
        const HeroData& hero = *record;
        State state = State::Available;
        // The order of the tests matters: the team's leader also meets the second test, and has to
        // stay Active so that a tap can remove it. Other leaders become LockedDuplicate for as
        // long as there is a leader.
        if (Contains(teamIds, hero.id())) state = State::Active;
        else if (leaderHeroUuid && hero.IsLeader()) state = State::LockedDuplicate;
        else if (Contains(unusableHeroUuids, hero.uuid())) state = State::Locked;
        item->SetState(state);
    }
}

// ---- queries -------------------------------------------------------------------------------

// A drag swaps the figures between their slots, so the team is read slot by slot.
TeamSelectPanel::HeroList TeamSelectPanel::SlotHeroes() const {
    // Empty slots stay in the list as null, so its length is the number of slots and
    // TryLaunchHeroSwapTutorial can find a gap by searching for null.
    HeroList heroes;
    for (const engine::Handle<TeamSelectSlot>& slot : heroSlots) {
        TeamSelectSlotItem* item = slot ? slot->Item() : nullptr;
        heroes.push_back(item ? item->Hero() : nullptr);
    }
    return heroes;
}

TeamSelectPanel::HeroPtr TeamSelectPanel::GetHeroFromSlotItem() const {
    // The first hero in slot order stands for the whole team in the buttons' looks, the skill
    // slots and the level warnings.
    for (HeroData* hero : SlotHeroes())
        if (hero) return hero;
    return nullptr;
}

TeamSelectSlotItem* TeamSelectPanel::GetTeamSelectSlot(int index) const {
    if (heroSlots.empty()) return nullptr;
    // The index is clamped: with three slots, -1 gives the first and 7 gives the last.
    const engine::Handle<TeamSelectSlot>& slot = heroSlots[std::min(size_t(std::max(index, 0)), heroSlots.size() - 1)];
    return slot ? slot->Item() : nullptr;
}

TeamSelectSlotItem* TeamSelectPanel::FirstEmptySlotItem() const {
    for (const engine::Handle<TeamSelectSlotItem>& slot : heroSlotItems)
        if (slot && !slot->Hero()) return slot.Get();
    return nullptr;
}

TeamSelectHeroItem* TeamSelectPanel::GetAvailableHeroItem() const {
    TeamSelectHeroItem* best = nullptr;
    for (const ListedHero& listed : listedHeroes) {
        TeamSelectHeroItem* item = listed.item.Get();
        if (!item || item->CurrentState() != State::Available) continue;
        // The lowest sibling index wins. Cards in different sections can share an index; the
        // strict comparison then keeps the one created first.
        if (!best || item->transform().SiblingIndex() < best->transform().SiblingIndex()) best = item;
    }
    return best;
}

// A team holds one leader, so the unlocked leaders beyond the first cannot make it fuller.
bool TeamSelectPanel::HeroSlotsFilled() const {
    const HeroList heroes = SlotHeroes();
    const long filled = std::count_if(heroes.begin(), heroes.end(), [](HeroData* hero) { return bool(hero); });
    HeroModel* heroModel = HeroModel::instance();
    const HeroList unlocked = heroModel ? heroModel->GetAllUnlockedHeroes() : HeroList();
    // The number of unlocked heroes that fit into one team: five unlocked, three of them leaders,
    // give 5 - 2 = 3. Without the max, a player with no leader would count one hero too many.
    const int teamable = int(unlocked.size()) - std::max(0, LeaderCount(unlocked) - 1);
    // With 3 teamable heroes and a limit of 4, three are enough. The outer max asks for one hero
    // even when none is unlocked.
    return filled >= std::max(1, std::min(teamable, ServerVarsModel::MaxHerosPerTeam));
}

void TeamSelectPanel::TryLaunchHeroSwapTutorial() {
    if (Mode != PanelMode::Campaign) return;
    // A swap needs a hero left over, so the usable ones must outnumber the team limit; the test
    // below also wants each slot filled.
    if (CountUsableHeroes() <= ServerVarsModel::MaxHerosPerTeam) return;
    const HeroList heroes = SlotHeroes();
    if (heroes.empty() || std::find(heroes.begin(), heroes.end(), nullptr) != heroes.end()) return;
    TutorialModel& tutorials = TutorialModel::OfRun();
    if (tutorials.ATutorialIsActive()) return;  // one lesson at a time
    const Tutorial* swap = tutorials.GetTutorial(TutorialID::HeroSwap);
    // Besides a lesson that is initialised and incomplete, this needs a card in state Available,
    // that is, a hero to swap in.
    if (!swap || !swap->WasInit || swap->Status != TutorialStatus::Incomplete || !GetAvailableHeroItem()) return;
    tutorials.ActivateTutorial(TutorialID::HeroSwap);
}

int TeamSelectPanel::CountUsableHeroes() const {
    // Counts by the cards' states, so it is up to date only after
    // UpdateAllTeamSelectHeroItemStates has run. The map holds one card per id, so heroes that
    // share an id count once.
    return int(std::count_if(allHeroListItemsById.begin(), allHeroListItemsById.end(), [](const auto& entry) {
        return entry.second && std::find(std::begin(TeamSelectHeroItem::UsableStates), std::end(TeamSelectHeroItem::UsableStates),
                                         entry.second->CurrentState()) != std::end(TeamSelectHeroItem::UsableStates);
    }));
}

int TeamSelectPanel::GetHeroesWithRequiredTagCount() const {
    if (!heroTagRequirement) return 0;
    const HeroList heroes = SlotHeroes();
    return int(std::count_if(heroes.begin(), heroes.end(), [this](HeroData* hero) {
        return hero && hero->GetTagsSet().count(heroTagRequirement->RequiredTag) > 0;
    }));
}

// ---- the tag-requirement banner ------------------------------------------------------------

void TeamSelectPanel::SetUpHeroTagRequirementPriorityHeroes(engine::Color bannerColour) {
    if (priorityHeroesBannerSprite) {
        priorityHeroesBannerSprite->gameObject().SetActive(true);
        priorityHeroesBannerSprite->color = bannerColour;
    }
    // An empty priority list gives false as well; the section is then hidden, and the text below
    // can take its place.
    const bool anyUsable = std::any_of(priorityHeroUuids.begin(), priorityHeroUuids.end(),
                                       [this](const std::string& uuid) { return !Contains(unusableHeroUuids, uuid); });
    heroparts::SetActive(priorityHeroesContainer, anyUsable);
    if (!anyUsable && noPriorityHeroesText && heroTagRequirement) {
        noPriorityHeroesText->gameObject().SetActive(true);
        noPriorityHeroesText->SetText(
            LocalizationModel::GetFormattedString("NO_HEROES_OF_TYPE", heroTagRequirement->LocalizedRequiredTag));
    }
}

void TeamSelectPanel::UpdateHeroTagRequirementText() {
    if (!heroTagRequirement || !priorityHeroesBannerText) return;
    const HeroTagRequirement& requirement = *heroTagRequirement;
    // A count below 1 sets no target, so the banner just names the type and its alpha is left
    // alone.
    if (requirement.RequiredCount < 1) {
        priorityHeroesBannerText->SetText(
            LocalizationModel::GetFormattedString("HEROES_OF_TYPE", requirement.LocalizedRequiredTag));
        return;
    }
    // Capped at the requirement: four matching heroes for a requirement of three show 3 of 3.
    // Below the requirement the banner is drawn at half alpha.
    const int shown = std::min(GetHeroesWithRequiredTagCount(), requirement.RequiredCount);
    priorityHeroesBannerText->SetText(LocalizationModel::GetFormattedString(
        "TAG_HEROES_SELECTED_BANNER", shown, requirement.RequiredCount, requirement.LocalizedRequiredTag));
    engine::Color colour = priorityHeroesBannerText->GetColour();
    colour.a = shown < requirement.RequiredCount ? HALF_ALPHA : FULL_ALPHA;
    priorityHeroesBannerText->SetColour(colour);
}

// ---- assignable skill and trait slots ------------------------------------------------------

namespace {
/// Shows the slots up to and including the first whose unlock level the player has not
/// reached; returns how many are counted.
int ShowSlotsByLevel(const std::vector<engine::Handle<AssignableSkillListItem>>& slots, const std::vector<int>& levels) {
    // Slots and levels are paired by index, so the shorter list sets the count.
    const int counted = int(std::min(slots.size(), levels.size()));
    const int playerLevel = heroparts::PlayerLevel();
    int shown = counted == 0 ? 1 : 0;  // no levels: the first keeps the template's look
    for (int i = 0; i < counted; ++i) {
        // Raised before the level is tested, so the first locked slot still shows. Levels 1, 10
        // and 20 with a player at level 5 stop at the second slot: two slots show, the third is
        // hidden, and the method still returns 3.
        shown = i + 1;
        if (levels[size_t(i)] > playerLevel) break;
    }
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && (counted > 0 || i > 0)) slots[i]->gameObject().SetActive(int(i) < shown && counted > 0);
    return counted;
}
}  // namespace

void TeamSelectPanel::InitAssignableSkillSlots() {
    // The two counts bound the loops that bind and count the slots, so this has to run before
    // InitAssignableSkillSlotsForHero.
    assignedActiveSlotCount = ShowSlotsByLevel(assignableActiveSkillSlots, ServerVarsModel::AssignableActiveSkillUnlockLevels);
    assignedPassiveSlotCount =
        ShowSlotsByLevel(assignablePassiveSkillSlots, ServerVarsModel::AssignablePassiveSkillUnlockLevels);
}

void TeamSelectPanel::InitAssignableSkillSlotsForHero() {
    // The first hero of the team: a short team stands centred, its first slot empty.
    HeroData* hero = GetHeroFromSlotItem();
    // Dropped before binding again; otherwise a slot would call the recount once for each time it
    // had been bound.
    assignableSlotSubscriptions.clear();
    auto bind = [this, &hero](const std::vector<engine::Handle<AssignableSkillListItem>>& slots, int count,
                              HeroSkillType type) {
        for (int i = 0; i < count && size_t(i) < slots.size(); ++i) {
            AssignableSkillListItem* slot = slots[size_t(i)].Get();
            if (!slot) continue;
            // Without a hero in the team the slots are cleared and nothing is subscribed.
            if (!hero) {
                slot->UpdateData(nullptr);
                continue;
            }
            slot->Init(*hero, i, type, true);
            assignableSlotSubscriptions.push_back(slot->OnAssignableSlotStatusChanged.Subscribe([this] { CountEmptyAssignableSlots(); }));
        }
    };
    bind(assignableActiveSkillSlots, assignedActiveSlotCount, HeroSkillType::Active);
    bind(assignablePassiveSkillSlots, assignedPassiveSlotCount, HeroSkillType::Passive);
    // Counts once right away, since the subscriptions report later changes only.
    CountEmptyAssignableSlots();
}

void TeamSelectPanel::CountEmptyAssignableSlots() {
    HeroData* hero = GetHeroFromSlotItem();
    // Recounted from zero on each call instead of being adjusted by the change. Without a hero it
    // stays 0, so the open slot warning cannot come up.
    unusedAssignableSlots = 0;
    auto count = [this, &hero](const std::vector<engine::Handle<AssignableSkillListItem>>& slots, int counted) {
        for (int i = 0; i < counted && size_t(i) < slots.size(); ++i)
            if (hero && slots[size_t(i)] && slots[size_t(i)]->IsAssignable()) ++unusedAssignableSlots;
    };
    count(assignableActiveSkillSlots, assignedActiveSlotCount);
    count(assignablePassiveSkillSlots, assignedPassiveSlotCount);
    // The select button's look depends on this count, so a recount also schedules a redraw.
    UpdateButtonStatuses();
}

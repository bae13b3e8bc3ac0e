// The hero team's set-up: one hero object per team entry at the middle hero slot, its
// assignable skills, the relays of its events onto the battle's, and the team's HP and
// leading skills.

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/hud/RevealCardsScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/model/Bonuses.h"
#include "src/model/DungeonModel.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
#include "src/model/PlayerModel.h"

namespace {

/// The entrance's portrait card: its width, its rise over the hero's feet and its depth in
/// front of the board, in world units; the seconds its burst plays on after the card goes.
constexpr float kRevealCardSize = 1.5f;
constexpr float kRevealCardRise = 0.9f;
constexpr float kRevealCardNearer = -15;
constexpr float kRevealCardLinger = 1;

}  // namespace

void CoreGameController::InitHeroes(const engine::Dictionary& parameters) {
    const engine::List team = ZVTool::GetValueOrEmpty<engine::List>(GameParameterTags::HeroesTag, parameters);
    for (const engine::Value& entry : team) {
        std::shared_ptr<HeroData> heroData;
        if (!ZVTool::TryConvert(entry, heroData) || !heroData) {
            Record().allHeroesPositions.emplace_back();  // an empty entry leaves its slot empty
            continue;
        }
        HeroScript* hero = CreateHero(heroData, int(Record().allHeroesPositions.size()));
        if (!hero) continue;
        Record().allHeroes.Add(hero);
        Record().allLivingHeroes.Add(hero);
        Record().allHeroesPositions.emplace_back(hero);
        hero->Init(heroData);
        AddAssignableSkills(*hero);
        SubscribeHeroRelays(*hero);
        // Hidden until its entrance.
        hero->gameObject().SetActive(false);
        if (Record().Player) Record().Player->AddLevel(hero->level());
    }
    // The team walks to one launch point; each hero's figure stands at its team slot about it,
    // one board slot apart, so no two figures and HP bars cover each other.
    const engine::Transform* firstSlot = HeroSlotTransform(0);
    const engine::Transform* secondSlot = HeroSlotTransform(1);
    const float slotSpacing = firstSlot && secondSlot ? secondSlot->Position().x - firstSlot->Position().x : 0;
    const float teamMiddle = (float(Record().allHeroesPositions.size()) - 1) / 2;
    const float rowEnd = teamMiddle * slotSpacing;
    for (size_t slot = 0; slot < Record().allHeroesPositions.size(); ++slot)
        if (HeroScript* hero = Record().allHeroesPositions[slot].Get())
            hero->SetRowPlace((float(slot) - teamMiddle) * slotSpacing, -rowEnd, rowEnd);
    while (int(Record().allHeroesPositions.size()) < HeroSlotCount()) Record().allHeroesPositions.emplace_back();
    if (const DungeonModel* dungeons = Record().GameType == ::GameType::Dungeon ? DungeonModel::instance() : nullptr) {
        const std::string& dungeonId = Record().Stage.area;
        for (HeroScript* hero : AllHeroes())
            if (dungeons->IsHeroBonusMultiplierActive(dungeonId, hero->GetHeroData()))
                hero->AddBonus(BonusType::DungeonMult, Record().dungeonBonusMultiplier);
    }

    if (Record().Player) {
        Record().Player->RefreshMaxHP();
        Record().Player->SetCurrentHP(Record().Player->MaxHP);
    }
    const std::vector<HeroScript*> heroes = AllHeroes();
    for (HeroScript* hero : heroes)
        if (hero->HasLeaderSkills()) {
            Record().CurrentLeaderSkill = hero->LeaderSkills().front();
            break;
        }
    Record().primaryActiveSkill =
        !heroes.empty() && heroes.front()->HasActiveSkills() ? heroes.front()->ActiveSkills().front() : nullptr;
}

HeroScript* CoreGameController::CreateHero(const std::shared_ptr<HeroData>& heroData, int slotIndex) {
    const int middleSlot = HeroSlotCount() / 2;
    engine::Transform* slot = HeroSlotTransform(middleSlot);
    if (!slot) {
        ZVDebug::LogError(ZVTool::Format("No transform available for hero slot index {0}", middleSlot));
        return nullptr;
    }
    engine::GameObject* object =
        engine::Templates::Instantiate(std::string(HeroScript::TemplatePath), &Record().CoreGameGO->transform());
    HeroScript* hero = object ? object->GetComponent<HeroScript>() : nullptr;
    if (!hero) {
        ZVDebug::LogError("[CoreGameController] The hero template carries no HeroScript");
        return nullptr;
    }
    object->transform().SetPosition(slot->Position());
    object->transform().SetRotation(0);
    object->SetName(ZVTool::Format("Hero{0}{1}", slotIndex, heroData->LocalizedName()));
    return hero;
}

void CoreGameController::AddAssignableSkills(HeroScript& hero) {
    const bool actives = ServerVarsModel::AssignableActiveSkillsEnabled;
    const bool passives = ServerVarsModel::AssignablePassiveSkillsEnabled;
    if (!actives && !passives) return;
    PlayerModel* playerModel = PlayerModel::instance();
    const int playerLevel = playerModel ? playerModel->Level() : 0;
    std::vector<std::string>& added = Record().allAssignedSkills.emplace_back();
    auto addStep = [&](const std::vector<int>& unlockLevels, const HeroData::SkillSlots& slots) {
        for (size_t i = 0; i < unlockLevels.size() && i < slots.size(); ++i) {
            if (playerLevel < unlockLevels[i] || slots[i].empty()) continue;
            hero.AddSkill(slots[i], 1);
            added.push_back(slots[i]);
        }
    };
    const HeroData& data = hero.GetHeroData();
    if (actives) addStep(ServerVarsModel::AssignableActiveSkillUnlockLevels, data.AssignableActiveSkills());
    if (passives) addStep(ServerVarsModel::AssignablePassiveSkillUnlockLevels, data.AssignablePassiveSkills());
}

void CoreGameController::SubscribeHeroRelays(HeroScript& hero) {
    BattleSession& session = *session_;
    session.Keep(hero.HeroDiedDelegate.Subscribe([this](HeroScript* died) { events_.OnHeroDied.Invoke(died); }));
    session.Keep(hero.HeroHPChangedDelegate.Subscribe([this](HeroScript* changed, float previous, float current,
                                                             float max) {
        events_.OnHeroHPChanged.Invoke(changed, previous, current, max);
    }));
    session.Keep(hero.OnBonusUpdated().Subscribe([this](BonusType type, float) {
        if (Bonuses::IsBonusHP(type) && Record().Player) Record().Player->RefreshMaxHP();
        events_.OnHeroPlayerBonusUpdated.Invoke();
    }));
    // The team's bonus relay is subscribed once per hero, as the team is set up with its heroes.
    if (Record().Player)
        session.Keep(
            Record().Player->OnBonusUpdated.Subscribe([this](BonusType, float) { events_.OnHeroPlayerBonusUpdated.Invoke(); }));
}

void CoreGameController::RebuildLivingHeroes() {
    Record().allLivingHeroes.Clear();
    for (HeroScript* hero : Record().allHeroes.Live())
        if (!hero->IsDead()) Record().allLivingHeroes.Add(hero);
}

void CoreGameController::StartHeroEntrance(HeroScript& hero, std::function<void()> onComplete,
                                           const HeroEntranceLook& look) {
    // The hero's skill buttons appear with its card, and their icons show as the card bursts
    // and the hero steps onto the board.
    std::vector<engine::Handle<HeroActiveSkillButtonScript>> buttons;
    if (const CoreGameHUD* hud = machinery_.Hud())
        for (HeroActiveSkillButtonScript* button : hud->GetAllHeroSkillButtons(hero.HeroId())) {
            button->SpawnButton();
            buttons.emplace_back(button);
        }
    auto enter = [shown = engine::Handle<HeroScript>(&hero), buttons, look, onComplete = std::move(onComplete)]() mutable {
        for (const engine::Handle<HeroActiveSkillButtonScript>& button : buttons)
            if (button) button->RevealCardIcon();
        // A hero already on the board (put there by hand, as a test does) steps in only once.
        HeroScript* live = shown.Get();
        if (!live || live->gameObject().ActiveSelf()) {
            if (onComplete) onComplete();
            return;
        }
        if (look.revealSound != SoundEnum::None) AudioManager::PlayOneSound(look.revealSound);
        live->gameObject().SetActive(true);
        if (!look.showHPBar) live->DisableHPVisuals();
        if (look.heroScale != 1) live->ScaleFigure(look.heroScale);
        live->PlaySpawnAnimation(std::move(onComplete));
    };
    // A simulation shows nothing, and a battle without a root has nowhere to show the card.
    engine::GameObject* root = Record().CoreGameGO.Get();
    if (Record().GameType == ::GameType::Simulation || !root) {
        enter();
        return;
    }
    RevealCardsScript* card = BuildRevealCard(root->transform(), kRevealCardSize * look.cardScale);
    const engine::Vec3 at = hero.transform().Position();
    card->transform().SetPosition({at.x + hero.FigureOffset(), at.y + kRevealCardRise, at.z + kRevealCardNearer});
    // The card's object stays a moment after the burst, so the burst plays out.
    card->RevealCard(hero.SkinID(), [enter = std::move(enter), owner = card->gameObject().handle()]() mutable {
        enter();
        if (engine::GameObject* object = owner.Get())
            ZVTool::ScheduleCallback(
                kRevealCardLinger,
                [owner] {
                    if (engine::GameObject* done = owner.Get()) engine::Destroy(done);
                },
                object);
    });
}

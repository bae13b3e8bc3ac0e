/*
 * Keeps a stack count on one hero and turns it into one stat buff on each hero beside it. A change
 * of the count, a resurrection or the effect's end leads to RebuildBonuses, which removes the old
 * buffs and lays new ones sized to the current count. The pairs of hero and buff it records are
 * what the next rebuild removes and what BonusOn searches.
 */
#include "src/battle/effects/SoulEffect.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

/// "0.##": at most two decimals, no trailing zeros.
std::string UpToTwoDecimals(double value) {
    // Two decimals are printed first and then cut back: 37.5 gives "37.50", then "37.5"; 40 gives
    // "40.00", "40." and then "40". The dot stops the zero loop, so the zero of 40 itself stays.
    std::string text = fmt::format("{:.2f}", std::nearbyint(value * 100) / 100);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string SoulEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_Soul",
                                                 UpToTwoDecimals(double(spellPowerPerStack) * stackCount_ * 100));
}

void SoulEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                      bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    stackCount_ = 0;
    spellPowerPerStack = ZVTool::GetValueOrDefault("BuffDamageMult", Parameters(), SoulEffectDefaultParams::SpellPowerPerStack);
    maxStacks = ZVTool::GetValueOrDefault("MaxStacks", Parameters(), SoulEffectDefaultParams::MaxStacks);
}

void SoulEffect::AddStack() {
    SetShowInUI(true);
    // At the cap the bonuses already match the count, so no rebuild is needed.
    if (stackCount_ >= maxStacks) return;
    ++stackCount_;
    RebuildBonuses();
}

void SoulEffect::RemoveAllStacks() {
    SetShowInUI(false);
    // The count must be zero before the rebuild, which then removes the old bonuses and stops
    // before laying new ones.
    stackCount_ = 0;
    RebuildBonuses();
}

Effect* SoulEffect::BonusOn(const HeroScript* hero) const {
    for (const auto& [who, bonus] : spellPowerBuffEffects_)
        if (who.Get() == hero) return bonus.Get();
    return nullptr;
}

void SoulEffect::OnHeroResurrect(HeroScript* hero) {
    for (const auto& handle : heroesToBuff_)
        if (handle.Get() == hero) {
            RebuildBonuses();
            return;
        }
}

void SoulEffect::RebuildBonuses() {
    for (const auto& [who, bonus] : spellPowerBuffEffects_) {
        HeroScript* hero = who.Get();
        Effect* effect = bonus.Get();
        // The removal destroys the bonus.
        if (hero && effect) hero->RemoveEffect(effect, false);
    }
    spellPowerBuffEffects_.clear();
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    if (!hero) return;
    std::erase_if(heroesToBuff_, [](const auto& handle) { return !handle; });
    // Neighbours are looked up again only when none of the known ones is left; until then the same
    // heroes keep being buffed.
    if (heroesToBuff_.empty())
        for (ITarget* target : Targeting::GetAdjacentHeroes(hero, false, nullptr))
            if (auto* beside = dynamic_cast<HeroScript*>(target)) heroesToBuff_.emplace_back(beside);
    if (stackCount_ <= 0) return;
    for (const auto& handle : heroesToBuff_) {
        HeroScript* beside = handle.Get();
        if (!beside) continue;
        // One buff carries the whole count: 5 stacks at 0.2 make an Amount of 1.0.
        auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{
            {"BonusType", ZVTool::GetEnumString(BonusType::SkillDamageMultAdd)},
            {"Amount", spellPowerPerStack * float(stackCount_)}});
        Effect* made = Effect::CreateEffect(BuffEffectScript::ClassName, EffectRequest{.target = beside,
                                                                                       .source = GetSource(),
                                                                                       .removeOnSourceKilled = true,
                                                                                       .parameters = std::move(parameters)});
        if (made) spellPowerBuffEffects_.emplace_back(beside, made);
    }
}

void SoulEffect::OnDestroy() {
    // While the game quits, the other heroes are left alone.
    if (!GameController::isGameQuitting()) {
        SetShowInUI(false);
        stackCount_ = 0;
        RebuildBonuses();
    }
    Effect::OnDestroy();
}

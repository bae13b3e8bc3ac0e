#pragma once
// ActiveSkillSqueeze: a magnet device over a band of "Rows" rows in front of the hero pulls
// every blocking object of the band sideways toward the hero's column, each as far as free
// cells allow, nearest columns first. Enemies that move take a damage-taken debuff; after the
// pull every pulled enemy that covers the hero's column takes the skill damage. Used at once;
// it completes when the last pulled object has settled, or 2.22 s after the pull when nothing
// was pulled.

#include <string>
#include <vector>

#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/active/ActiveSkill.h"

class GridObject;

class ActiveSkillSqueeze : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillSqueeze";
    /// Seconds: the pull's wait before the views move, their two tweens, the shake, the end
    /// after the last settle, and the end of a pull that moved nothing.
    static constexpr float SettleDelay = 0.8f, InTime = 1.044f, OutTime = 0.84f, ShakeTime = 1.3f;
    static constexpr float EndAfterSettle = 0.01f, EmptyEndDelay = 1.4f, EmptyCheckDelay = 0.02f;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The enemies, power-ups and cells of the band's rows around the target's row.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The columns in visiting order for the hero's column `column` of `columns`: c, c - 1,
    /// c + 1, c - 2, ...; past an edge the rest of the other side in order.
    static std::vector<int> VisitOrder(int column, int columns);

protected:
    void Activate() override;

private:
    void BeginSqueeze();
    /// Slides `object`, scanned in column `x`, toward `column`; its new anchor column.
    int SlideColumn(const GridObject& object, int x, int column) const;
    void Settle(GridObject& object, bool isEnemy, float damage);
    /// Stops the pending end and completes `delay` seconds from now.
    void RestartEndTimer(float delay);

    int halfDistance = 0;
    engine::Dictionary damageTakenParams;
    engine::RoutineHandle endRoutine_;
    engine::Handle<engine::GameObject> magnetBot_;
};

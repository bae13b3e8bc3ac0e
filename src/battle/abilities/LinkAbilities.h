#pragma once
// Invincibility links: a linker binds up to "MaxTargets" enemies to itself; each linked enemy
// carries a one-turn damage-taken buff ("DamageTakenMult", 0: invincible) and the tag
// "Linked", so no linker links it twice. The links are renewed on OnGameStart and after
// every board advance (OnPostMove), each renewal first ending the last one's links. A stun,
// silence or sleep on the linker ends its links; they come back when the last of those goes.
// The linker's death ends them all (the kinds call DeactivateAll).
//
// LinkInvincibleAbility links the lowest-HP enemies (never pawns, skeletons, linkers, the
// intangible or "NonEssential" ones); LinkInvincibleDarkAbility links pawns only, lowest row
// first, and a linked pawn does not self-destruct ("NoSelfDestruct"). The dark linker's
// action, LinkInvincibleDarkThrowAbility, throws its linked pawns down their open columns to
// the row of the hero nearest the linker; a pawn landing in that hero's column deals its
// self-destruct damage x "ThrowDamageMult", and every thrown pawn dies by its own hand.
//
// An activation that finds nothing to do (no owner, no hero, nothing throwable) restarts no
// cooldown, but still ends for whoever waits on it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/skills/passive/TargetFilter.h"

class Effect;
class HeroScript;
class LinkVisuals;
struct LinkLook;

/// Registers the classes of this file with the ability registry.
void RegisterLinkAbilityClasses();

class LinkInvincibleAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "LinkInvincibleAbility";
    static constexpr std::string_view LinkedTag = "Linked";

    /// The base's, "PreferredTag" (""), "DamageTakenMult" (1), "MaxTargets" (1), the filter
    /// and the listeners.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The renewal: the old links end; away from row 0 up to MaxTargets enemies are chosen and
    /// tagged, and get their buff when "LinkStart" ends; completes when "LinkEnd" ends.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// Ends the link of `enemy` when it is linked.
    void ClearLink(EnemyScript* enemy);
    /// Ends link `index`: tags and buff off; the enemy stays listed until the next renewal.
    void Deactivate(size_t index, EnemyScript* linkedEnemy);
    void DeactivateAll();
    /// The enemies of the current renewal, in the order they were chosen (gone ones read null).
    std::vector<EnemyScript*> LinkedEnemies() const;
    /// The shields and lines of the links, one slot per possible link.
    LinkVisuals* Visuals() const { return visuals_.Get(); }

    std::string preferredTag;
    float damageTakenMult = 1;
    int maxTargets = 1;
    TargetFilter targetFilter;

protected:
    /// The filter of who may be linked.
    virtual TargetFilter MakeFilter() const;
    /// One more enemy to link, or null.
    virtual EnemyScript* SelectLinkEnemy() const;
    /// The tags a link puts on its enemy.
    virtual std::vector<std::string> LinkTags() const { return {std::string(LinkedTag)}; }
    /// The variant's shield, line and spark templates.
    virtual const LinkLook& Look() const;
    /// The living candidates of the filter, in the battle's order.
    std::vector<EnemyScript*> Candidates() const;
    /// One of `pool` drawn uniformly.
    static EnemyScript* DrawOne(const std::vector<EnemyScript*>& pool);

private:
    void OnOwnerEffectAdded(Effect* effect);
    void OnOwnerEffectRemoved(Effect* effect);
    /// The buffs of the chosen enemies, when "LinkStart" ends.
    void LinkChosen();

    std::vector<engine::Handle<EnemyScript>> linkedEnemies;
    std::vector<engine::Handle<Effect>> linkEffects;
    engine::Dictionary damageTakenMultParams;
    std::vector<engine::Subscription> subscriptions_;
    /// Counts the renewals, so only the latest lays its buffs.
    int renewal_ = 0;
    engine::Handle<LinkVisuals> visuals_;
};

class LinkInvincibleDarkAbility : public LinkInvincibleAbility {
public:
    static constexpr std::string_view ClassName = "LinkInvincibleDarkAbility";
    static constexpr std::string_view NoSelfDestructTag = "NoSelfDestruct";

protected:
    TargetFilter MakeFilter() const override;
    /// Pawns with an open column first, above row 0 first, the preferred tag first; then one
    /// of the lowest row.
    EnemyScript* SelectLinkEnemy() const override;
    std::vector<std::string> LinkTags() const override;
    const LinkLook& Look() const override;
};

class LinkInvincibleDarkThrowAbility : public MeleeAttackAbility {
public:
    static constexpr std::string_view ClassName = "LinkInvincibleDarkThrowAbility";
    /// Seconds of fall per world unit.
    static constexpr float FallTimePerUnit = 0.075f;

    /// The melee attack's, then "ThrowDamageMult" (1).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// An owner, and off cooldown or able to act in row 0.
    bool CanActivate() override;
    /// In row 0 the melee strike; elsewhere the throw of every linked pawn whose column is open.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    static bool IsThrowable(const EnemyScript* enemy);

    float throwDamageMult = 1;

private:
    /// The owner's dark link, through which it reads the linked pawns.
    LinkInvincibleDarkAbility* DarkLink() const;
    /// Drops `pawn` onto `target`'s row; `onLanded` when it has landed and died.
    void Throw(EnemyScript* pawn, engine::Handle<HeroScript> target, std::function<void()> onLanded);
};

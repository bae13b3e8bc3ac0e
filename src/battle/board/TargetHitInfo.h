#pragma once
// The result of one damage call on any target. The call creates it, lets the target's
// pre-hit and pre-damage listeners lower the damage or cancel the hit, and returns it.
// A cancelled hit stays cancelled: listeners run in turn, and a later one must not revive a
// miss that an earlier one (evasion, immunity) decided.

class TargetHitInfo {
public:
    /// A miss with no damage.
    TargetHitInfo() = default;
    struct Flags {
        bool didHit = false;
        bool ignoreShield = false;
        bool isCrit = false;
    };
    /// Stores the flags; the damage is kept only for a hit.
    TargetHitInfo(float damageDealt, Flags flags)
        : IgnoreShield(flags.ignoreShield),
          IsCrit(flags.isCrit),
          didHit_(flags.didHit),
          damageDealt_(flags.didHit ? damageDealt : 0) {}

    bool DidHit() const { return didHit_; }
    /// A hit can be cancelled, never restored: the new value is the old AND `value`; a miss
    /// drops the damage to 0.
    void SetDidHit(bool value) {
        didHit_ = didHit_ && value;
        if (!didHit_) damageDealt_ = 0;
    }

    /// 0 whenever DidHit is false.
    float DamageDealt() const { return damageDealt_; }
    /// Stores `value` on a hit and 0 on a miss; the damage call's owner clamps it afterwards.
    void SetDamageDealt(float value) { damageDealt_ = didHit_ ? value : 0; }

    bool IgnoreShield = false;  ///< shield effects let this hit through
    bool IsCrit = false;

private:
    bool didHit_ = false;
    float damageDealt_ = 0;
};

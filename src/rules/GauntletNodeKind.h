#pragma once
// A gauntlet node's type as the rules tell nodes apart: both merchants are merchants.

#include "src/foundation/GauntletEnums.h"
#include "src/rules/RuleDesign.h"

inline RuleDesign::GauntletNode::Kind GauntletNodeKindOf(GauntletNodeType type) {
    using Kind = RuleDesign::GauntletNode::Kind;
    switch (type) {
        case GauntletNodeType::stage: return Kind::Stage;
        case GauntletNodeType::boss_stage: return Kind::BossStage;
        case GauntletNodeType::soft_currency_merchant:
        case GauntletNodeType::hard_currency_merchant: return Kind::Merchant;
        case GauntletNodeType::tavern: return Kind::Tavern;
        case GauntletNodeType::vault: return Kind::Vault;
    }
    return Kind::Other;
}

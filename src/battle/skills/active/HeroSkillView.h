#pragma once
// The visuals of one hero skill: the particle templates its activation and effects play.
// The skill builds it when it is initialised; the battle presentation plays it.

#include <string>

#include "engine/scene/Component.h"

class HeroSkillView : public engine::Component {
public:
    /// Keeps the skin id and the attack, activation and deactivation particle templates
    /// (empty for none).
    void Init(std::string skillSkinId, std::string attackPS, std::string activatePs, std::string deactivatePs) {
        this->skillSkinId = std::move(skillSkinId);
        this->attackPS = std::move(attackPS);
        this->activatePs = std::move(activatePs);
        this->deactivatePs = std::move(deactivatePs);
    }

    std::string skillSkinId;
    std::string attackPS;
    std::string activatePs;
    std::string deactivatePs;
};

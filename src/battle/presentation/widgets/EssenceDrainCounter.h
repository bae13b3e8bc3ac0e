#pragma once
// The charge pips of an essence-drain totem: a row of pips under the totem, each lit or dark.
// The drain sets how many are lit as its charges change; pips beyond the row's length are
// not shown (the row is as long as the most charges a drain keeps between releases in play).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

class EssenceDrainCounter : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Enemies/Effect/EssenceDrainCounterPS";
    /// Pips in the template's row.
    static constexpr int PipCount = 6;

    /// Registers the counter's template.
    static void RegisterTemplate();

    /// Lit pip i is shown exactly when i < `chargesToDisplay`, dark pip i exactly when not;
    /// nothing when either row is missing.
    void SetChargeDisplay(int chargesToDisplay);
    /// How many lit pips are shown.
    int LitCount() const;

    /// Set by the template, one of each per pip, left to right.
    std::vector<engine::Handle<engine::GameObject>> chargeDisplayInactiveGOs;
    std::vector<engine::Handle<engine::GameObject>> chargeDisplayActiveGOs;
};

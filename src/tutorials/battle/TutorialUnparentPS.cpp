/*
 * On waking, looks up its battle through BattleLink and reparents itself only if that battle's
 * root carries a TutorialGameController.
 */
#include "src/tutorials/battle/TutorialUnparentPS.h"

#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/tutorials/battle/TutorialGameController.h"

namespace Tutorials {

void TutorialUnparentPS::Awake() {
    const CoreGameController* battle = BattleLink::Of(*this);
    // State() is read only once there is a battle with a session.
    engine::GameObject* root = battle && battle->Session() ? battle->State().CoreGameGO.Get() : nullptr;
    if (!root || !root->GetComponent<TutorialGameController>()) return;
    transform().SetParent(&root->transform(), true);
}

}  // namespace Tutorials

/*
 * Forwards one registration call to the defensive kinds first, then the totems.
 */
#include "src/battle/enemies/kinds/SupportKindCatalogue.h"

#include "src/battle/enemies/kinds/DefensiveEnemies.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"

void RegisterSupportKindClasses() {
    RegisterDefensiveKinds();
    RegisterTotemKinds();
}

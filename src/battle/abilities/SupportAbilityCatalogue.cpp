#include "src/battle/abilities/SupportAbilityCatalogue.h"

#include "src/battle/abilities/AuraAbilities.h"
#include "src/battle/abilities/EnrageAbility.h"
#include "src/battle/abilities/LandSpawnAbilities.h"
#include "src/battle/abilities/LinkAbilities.h"
#include "src/battle/abilities/NinjaAbilities.h"
#include "src/battle/abilities/PresenceAbilities.h"

void RegisterSupportAbilityClasses() {
    RegisterPresenceAbilityClasses();
    RegisterAuraAbilityClasses();
    RegisterLinkAbilityClasses();
    RegisterLandSpawnAbilityClasses();
    RegisterNinjaAbilityClasses();
    RegisterEnrageAbilityClasses();
}

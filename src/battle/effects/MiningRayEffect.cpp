/*
 * Supplies the marker's localized text; the other behaviour comes from AimerEffect.
 */
#include "src/battle/effects/MiningRayEffect.h"

#include "src/app/LocalizationModel.h"

std::string MiningRayEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_MiningRay");
}

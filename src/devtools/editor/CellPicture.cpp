/*
 * Chooses the sprite collection, sprite name and extra details that stand for a placed object in
 * an editor cell, by its type. Blocks and grounds get their sprite from the object's ID alone,
 * while power-ups and walls look their kind up in the models. Either model may be null, and an
 * unknown kind is handled the same way, so a picture still comes back.
 */
#include "src/devtools/editor/CellPicture.h"

#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/presentation/GameBanner.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/battle/terrain/WallTerrainScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/PowerUpModel.h"
#include "src/model/TerrainModel.h"

namespace StageEditor {

namespace {

// Shown for a power-up whose kind or icon is missing.
constexpr const char* kFallbackPowerUpIcon = "powerUpExtraCharge";

}  // namespace

CellPicture PictureOf(const PlacedObject& object, const PowerUpModel* powerUps, const TerrainModel* terrains) {
    CellPicture picture;
    switch (object.Type()) {
        case PlacableObjectType::Block:
            picture.collection = GameConditionBannerCounterItem::IconCollection;
            // The name is built without checking that such a sprite exists: an ID of "7" gives
            // "enemyIcon7".
            picture.sprite = "enemyIcon" + object.ID();
            picture.level = ZVTool::GetValueOrDefault("Level", object.AdditionalData(), 0);
            break;
        case PlacableObjectType::Powerup: {
            const PowerUpBaseInfo* kind = powerUps ? powerUps->GetPowerUpInfo(object.ID()) : nullptr;
            picture.collection = PowerUpScript::SpriteCollection;
            picture.sprite = kind && !kind->Icon().empty() ? kind->Icon() : kFallbackPowerUpIcon;
            break;
        }
        case PlacableObjectType::Ground:
            picture.collection = TerrainTemplates::SpriteCollection;
            picture.sprite = TerrainTemplates::FloorSprite(object.ID());
            break;
        case PlacableObjectType::Wall: {
            const TerrainBaseInfo* kind = terrains ? terrains->GetTerrainInfo(object.ID()) : nullptr;
            // A wall of unknown kind passes an empty dictionary, so SidesOf decides which sides it
            // shows.
            const WallTerrainScript::Sides sides = WallTerrainScript::SidesOf(kind ? kind->Data() : engine::Dictionary{});
            picture.collection = TerrainTemplates::SpriteCollection;
            picture.sprite = "wallPiece";
            // Every wall shares one sprite, and these four values are what tells one kind from
            // another.
            picture.top = sides.top, picture.bottom = sides.bottom, picture.left = sides.left, picture.right = sides.right;
            break;
        }
    }
    return picture;
}

}  // namespace StageEditor

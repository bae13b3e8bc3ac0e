#pragma once
// The grave marker the hero's view shows in place of a fallen hero. It picks one of the five
// tombstone sprites the first time its object is active and keeps it, so a hero that dies a
// second time after a resurrection gets the same grave.

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class DeathTombstoneScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/DeathTombstone";
    static constexpr const char* SpriteCollection = "Heroes";
    static constexpr const char* SpritePrefix = "Tombstone";
    static constexpr int SpriteCount = 5;

    engine::Handle<engine::SpriteRenderer> tombstoneSprite;  ///< set by the template

protected:
    void Awake() override;
};

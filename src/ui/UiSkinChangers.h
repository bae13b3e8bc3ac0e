#pragma once
// The components that make an interface object follow the seasonal skin (UiSkinModel): each
// holds one entry per skin number, entry 0 being the default look, and falls back to entry 0
// for a skin its list does not reach. A template builds the object in its default look and
// then calls the changer's Prepare, which takes that look as entry 0.
//
// A changer hears every skin published while it lives; when it first runs after the game has
// loaded it wears the current skin at once (a template fills its list before that).
//
// UiSkinEnable shows or hides its object; a hidden object's components do not run, so the
// switching is done by a UiSkinEnableManager on an object that stays active.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/VisualMasks.h"
#include "src/ui/UiSkinModel.h"

namespace engine {
class SpriteRenderer;
}
class ZVText;

/// Joins a changer to UiSkinModel.SkinChanged for its lifetime.
class UiSkinListener : public engine::Component {
public:
    virtual void OnSkinChanged(UiSkinModel::UiSkin skin) = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Subscription skinChanged;
};

/// Recolours the sprite and the text of its object.
class UiSkinColorChanger : public UiSkinListener {
public:
    std::vector<engine::Color> colorList;
    engine::Handle<engine::SpriteRenderer> baseSprite;
    engine::Handle<ZVText> text;

    /// Takes the sprite and text of the object and appends their colour (the sprite's, else
    /// the text's, else white) to the list.
    void Prepare();
    void OnSkinChanged(UiSkinModel::UiSkin skin) override;
};

/// Swaps the sprite of its object.
class UiSkinSpriteChanger : public UiSkinListener {
public:
    /// Per skin; an entry without a collection stands for the default one.
    std::vector<SpriteInformation> spriteList{SpriteInformation()};
    engine::Handle<engine::SpriteRenderer> baseSprite;

    /// Takes the sprite of the object and its current look as entry 0.
    void Prepare();
    void OnSkinChanged(UiSkinModel::UiSkin skin) override;
};

class UiSkinEnableManager;

/// Whether its object shows in each skin; entry 0 is the default.
class UiSkinEnable : public engine::Component {
public:
    std::vector<bool> enabledMapping;

    /// Shows the object when the skin's entry (else entry 0) is set; hidden with an empty list.
    void RefreshUi(UiSkinModel::UiSkin skin);
    void SetManager(UiSkinEnableManager* manager);
    /// Registers with its manager.
    void Prepare();

private:
    engine::Handle<UiSkinEnableManager> manager;
};

/// Shows and hides every UiSkinEnable registered with it, in order, on each skin change.
class UiSkinEnableManager : public MonoSingletonBase {
public:
    /// Adds a handler unless it is listed already.
    void AddSkinScript(UiSkinEnable* skinScript);
    /// Drops repeated and destroyed handlers and makes itself the manager of each.
    void Prepare();
    void OnSkinChanged(UiSkinModel::UiSkin skin);

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Handle<UiSkinEnable>> registeredHandlers;
    engine::Subscription skinChanged;
};

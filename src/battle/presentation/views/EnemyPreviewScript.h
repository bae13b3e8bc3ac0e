#pragma once
// A still picture of an enemy kind from its design data alone, with no battle: the kind's
// animation in an enemy view on the template kTemplate, frozen on the first frame its idle
// reaches, with the kind's mesh in front for "Mesh" kinds. A scenery kind shows one of its
// three grassland variants, picked at random (a look: the cosmetic generator) on each preview.
// For code that wants an enemy's still picture outside a battle.

#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/model/EnemyBaseInfo.h"

class EnemyPreviewScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/EnemyPreview";
    /// Scenery variants: the palette's name, the skin and a number from 1 to this.
    static constexpr int kSceneryVariants = 3;

    /// The player, set on the template.
    engine::Handle<EnemyView> enemyMovraSprite;
    /// The kind shown; none before Init.
    std::optional<EnemyBaseInfo> enemyBaseInfo;

    /// A preview of `enemy` from kTemplate; null (logged) when the template makes none.
    static EnemyPreviewScript* CreateEnemyVisual(const EnemyBaseInfo& enemy);

    /// The same paths as the battle's enemy view: {0} the base type, {1} the skin.
    virtual std::string AnimationPath() const;
    virtual std::string FlagsPath() const;
    virtual std::string SheetPath() const;
    /// Shows `enemy`.
    virtual void Init(const EnemyBaseInfo& enemy);

    std::string LookupTextureSheetByName(std::string_view group, std::string_view sheetName) const;
    std::string LookupBytesFileByName(std::string_view name) const;
    std::string LookupAnimationFlagsByName(std::string_view name) const;

    /// The skin the picture shows (a scenery kind's variant); empty before Init.
    const std::string& ShownSkin() const { return shownSkin_; }

    /// Registers kTemplate.
    static void RegisterTemplates();

private:
    void UpdateVisuals();
    /// The kind's mesh template in front of the player, on the HUD layer; a missing template
    /// is logged and the preview shows the animation alone.
    void AttachMesh();
    static engine::Routine PlayOneFrame(EnemyPreviewScript* self);

    std::string shownSkin_;
};

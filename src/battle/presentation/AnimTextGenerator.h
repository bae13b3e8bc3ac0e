#pragma once
// Floating battle texts (damage and heal numbers, "MISSED", "CLEARED", pick-ups, level-up
// gains) by kind at a world position. Every kind has its own pool of text objects made from
// one template; a text lives a fixed time, during which up to three animation presets (a
// movement, a scale and a colour, AnimTextPresets.h) move, scale and colour it, and then it
// goes back to its pool. Callers name only the kind, the text and the position.
//
// Texts are pooled because a busy turn shows dozens per second: once a pool has grown, a
// text costs no allocation. A pool shows at most `maxInstances` texts; beyond that the
// oldest one is cut short and reused. The battle's machinery makes the generator on the
// battle controller's lasting object (BattleMachinery.h); the pools' containers hang
// under it, so idle texts outlive a battle, and a text re-parented into a battle that is torn
// down simply leaves its pool. The menus' texts (a level-up's gains) use the same pools.
//
// The pool table (which kinds have pools, their sizes, fonts, lives and presets) is data:
// DefaultPools() gives the game's, and SetPools replaces it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/AnimTextPresets.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

class AnimText;

/// The optional parts of a floating-text request.
struct AnimTextPlacement {
    engine::Transform* parentTransform = nullptr;
    bool reparent = false;  ///< move the text under parentTransform, keeping its world position
    bool forceHud = false;  ///< put the text on the HUD layer whatever its pool says
};

class AnimTextGenerator final : public engine::Component {
public:
    ZV_NESTED_ENUM(TextType, int, DamageText = 0, BlockedText, StageClearedText, CritText, SkillDamageText, HealText,
                   MissedText, Generic, GoldPickup, HpAndDamageIncrease, StagePopUpText, HeroDamage, FinalWaveText,
                   HpAndDamageIncreaseCore)

    /// The template every text is made from: a centred label with a drop shadow and an AnimText.
    static constexpr const char* TextTemplatePath = "Prefabs/CoreGame/AnimText";

    /// One kind's pool: its settings and, once registered, its texts.
    struct AnimTextPool {
        TextType textType = TextType::DamageText;
        std::string textTypeAsString;  ///< names the container and every text; set when registered
        std::string textAsset = TextTemplatePath;
        int startSize = 0;        ///< texts made when the pool is (re)filled
        int expandIncrement = 1;  ///< texts made when the pool runs dry (at least 1)
        int maxInstances = 100;   ///< most texts shown at once
        std::shared_ptr<const AnimTextMovementSO> animTextMovementSo;
        std::shared_ptr<const AnimTextScaleSO> animTextScaleSo;
        std::shared_ptr<const AnimTextColorSO> animTextColorSo;
        float fontSize = 0.5f;  ///< world units
        float duration = 1;     ///< seconds a text lives
        bool isHUD = false;     ///< texts are made on the HUD layer

        engine::Handle<engine::GameObject> container;
        std::vector<engine::Handle<AnimText>> outsidePoolList;  ///< shown, oldest first
        std::vector<engine::Handle<AnimText>> poolQueue;        ///< idle; taken from the back
    };

    using Placement = AnimTextPlacement;

    /// The battle controller's generator; null without a controller (the game quitting).
    static AnimTextGenerator* Current();
    /// The game's entry point: GenerateText on Current(); null without one.
    static AnimText* Generate(const std::string& text, TextType textType, engine::Vec3 position,
                              const Placement& placement = {});

    /// Shows `text` (a localization id or a number, shown as itself) as a text of `textType`
    /// at the world `position`; the text, or null (logged) for a kind without a pool. O(1)
    /// once the pool has grown, O(expandIncrement) object creations when it runs dry.
    AnimText* GenerateText(const std::string& text, TextType textType, engine::Vec3 position,
                           const Placement& placement = {});
    /// Hands a shown text back to its pool: under the container again, inactive, idle.
    void ReturnPoolObj(TextType textType, AnimText& animText);
    /// Forgets a text that is being destroyed.
    void RemoveFromList(TextType textType, const AnimText& animText);
    /// Destroys every text of every pool and refills each pool.
    void ResetAllPools();
    /// Replaces the pool table: the old pools' texts are destroyed, the new ones registered
    /// in order (a second pool for one kind is logged and skipped).
    void SetPools(std::vector<AnimTextPool> pools);
    /// The registered pool of a kind, or null.
    const AnimTextPool* Pool(TextType textType) const;
    /// The game's pool table.
    static std::vector<AnimTextPool> DefaultPools();

protected:
    void Awake() override;

private:
    AnimTextPool* FindPool(TextType textType);
    void RegisterPools();
    void CleanPool(AnimTextPool& pool);
    void MakeTexts(AnimTextPool& pool, int count);
    AnimText* GetObj(AnimTextPool& pool);

    int hudLayerMask = 0;
    engine::Handle<engine::GameObject> masterPoolContainer;
    std::vector<AnimTextPool> animTextPools;
    std::map<TextType, size_t> poolIdByTextType;
};

/// Registers the text template (TextTemplatePath). Start-up calls it once, before the first
/// text is made.
void RegisterAnimTextTemplates();

/*
 * Drives two parts of the map's difficulty switch that share no state. The button script loads its
 * two animations in Start and afterwards remembers only the last mode, from which the next exit's
 * name is built. The visuals script gathers the switchable scenery in Awake; each SwitchWorld then
 * picks a style, hides all known scenery, shows the style's own pieces and starts new water fades
 * in place of the old ones. Handles are tested before use, so parts left unset are skipped.
 */
#include "src/features/campaign/WorldSwitchScripts.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/ui/UiSkinModel.h"

namespace {

// With queue set the animation is added to the queue; otherwise it is played directly. SwitchMode
// uses the pair to chain an idle behind its enter.
void PlayOnce(MovraSprite& movra, const std::string& name, bool queue, std::function<void()> onComplete = {}) {
    if (queue)
        movra.QueueAnimation(name, MovraSprite::PlayType::PlayOnce, 0, -1, false, 1, std::move(onComplete));
    else
        movra.PlayAnimation(name, MovraSprite::PlayType::PlayOnce, 0, -1, false, 1, std::move(onComplete));
}

}  // namespace

// ---- the button ---------------------------------------------------------------------------

void WorldSwitchButtonScript::Start() {
    // Six entries, NormalEnter to HeroicExit, under the same names SwitchMode puts together from
    // mode and suffix.
    std::vector<std::pair<std::string, int>> placeholder;
    for (const char* mode : kModes) {
        placeholder.emplace_back(std::string(mode) + "Enter", kEnterFrames);
        placeholder.emplace_back(std::string(mode) + "Idle", kIdleFrames);
        placeholder.emplace_back(std::string(mode) + "Exit", kExitFrames);
    }
    for (const auto& movra : {frontMovra, backMovra}) {
        if (!movra) continue;
        // An empty path goes straight to the placeholders; a path whose files fail to load ends
        // there too.
        if (movraPath.empty() || !movra->Initialize(movraPath + ".bytes", movraPath + ".png", movraPath + "_flags.txt"))
            movra->InitializePlaceholder(placeholder);
    }
    prevMode = "Normal";
    if (frontMovra) {
        frontMovra->gameObject().SetActive(true);
        frontMovra->PlayAnimation("NormalIdle", MovraSprite::PlayType::Loop);
    }
    if (backMovra) backMovra->gameObject().SetActive(false);
}

void WorldSwitchButtonScript::SetMode(int difficulty) { SwitchMode(difficulty > 0 ? "Heroic" : "Normal"); }

void WorldSwitchButtonScript::SwitchMode(const std::string& mode) {
    // prevMode still names the old mode here. After Start, SetMode(1) plays NormalExit on the back
    // while the front plays HeroicEnter and then HeroicIdle.
    if (backMovra) {
        backMovra->gameObject().SetActive(true);
        // The handle is captured by value and tested again, as the animation may be gone by the
        // time its exit ends.
        PlayOnce(*backMovra, prevMode + "Exit", false, [back = backMovra] {
            if (back) back->gameObject().SetActive(false);
        });
    }
    if (frontMovra) {
        PlayOnce(*frontMovra, mode + "Enter", false);
        PlayOnce(*frontMovra, mode + "Idle", true);
    }
    // Set last, since the exit above needs the old name.
    prevMode = mode;
}

// ---- the scenery --------------------------------------------------------------------------

void WorldSwitchVisualsScript::Awake() {
    allVisualsGO.clear();
    if (!worldVisualsContainer) return;
    // Only direct children are taken, once; a child added later is hidden by DisableGOVisuals only
    // if fixedVisualsGO holds it.
    for (engine::Transform* child : worldVisualsContainer->transform().Children())
        allVisualsGO.push_back(child->gameObject().handle());
}

void WorldSwitchVisualsScript::SwitchWorld(int difficultyIndex) {
    // The sign is tested before the cast to size_t. With two styles, index 1 stays 1, while 2 and
    // -1 both become 0.
    currentWorld = difficultyIndex >= 0 && size_t(difficultyIndex) < worldStyles.size() ? difficultyIndex : 0;
    const size_t world = size_t(currentWorld);
    if (UiSkinModel::Current() == UiSkinModel::UiSkin::WinterHoliday2020 && world < winterEventWorldMapStyle.size())
        UpdateWorld(winterEventWorldMapStyle[world]);
    else if (world < worldStyles.size())
        UpdateWorld(worldStyles[world]);
}

void WorldSwitchVisualsScript::UpdateWorld(const WorldStyle& worldStyle) {
    // Hiding comes first, so a piece that the old and new styles share ends up shown.
    DisableGOVisuals();
    for (const auto& object : worldStyle.objects)
        if (object) object->SetActive(true);
    for (const auto& area : areas)
        if (area) area->color = worldStyle.landColor;
    // The old fades are stopped before new ones start, or two tweens would write the same colour.
    ResetWaterColorRoutines();
    FadeWater(backgroundCol1, worldStyle.backgroundCol1);
    FadeWater(backgroundCol2, worldStyle.backgroundCol2);
}

void WorldSwitchVisualsScript::FadeWater(const engine::Handle<engine::SpriteRenderer>& sprite, engine::Color colour) {
    if (!sprite) return;
    // The fade starts from the sprite's present colour, so one that was cut short carries on from
    // where it stopped.
    waterFades.push_back(engine::TweenEngine::Current().ColorTo(
        [sprite] { return sprite ? sprite->color : engine::Color::White(); },
        [sprite](engine::Color c) {
            if (sprite) sprite->color = c;
        },
        colour, kFadeTime, &sprite->gameObject()));
}

void WorldSwitchVisualsScript::DisableGOVisuals() {
    for (const auto& object : allVisualsGO)
        if (object) object->SetActive(false);
    // Fixed pieces are hidden as well, and UpdateWorld shows them again only if the style lists
    // them.
    for (const auto& object : fixedVisualsGO)
        if (object) object->SetActive(false);
}

void WorldSwitchVisualsScript::ResetWaterColorRoutines() {
    engine::TweenEngine& tweens = engine::TweenEngine::Current();
    // The list keeps handles until the next switch, so some of these fades may have finished
    // already.
    for (const engine::TweenHandle& fade : waterFades) tweens.Kill(fade);
    waterFades.clear();
}

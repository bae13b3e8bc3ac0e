// Index: the generator (registration, pools, Generate, returns), then the template of a
// text, then the game's pool table.
#include "src/battle/presentation/AnimTextGenerator.h"

#include <algorithm>
#include <utility>

#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/InstanceManager.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/AnimText.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVLayers.h"
#include "src/foundation/ZVText.h"

namespace {
/// Where texts of pools that are not on the HUD draw: with the board.
constexpr int kWorldLayer = 0;
}  // namespace

// ---- the generator -------------------------------------------------------------------------

void AnimTextGenerator::Awake() {
    // Start-up registers the texts' template; a run that skips start-up (a tool, a test of
    // the battle alone) still gets its texts.
    if (!engine::Templates::Contains(TextTemplatePath)) RegisterAnimTextTemplates();
    // The HUD layer, the master container and the pool table must all be set before RegisterPools,
    // which makes the first texts at once and uses all three.
    hudLayerMask = ZVLayers::NameToLayer("HUD");
    engine::GameObject* master = engine::GameObject::Create("AnimTextPools", &transform());
    masterPoolContainer = master->handle();
    animTextPools = DefaultPools();
    RegisterPools();
}

// The generator is expected on the battle controller's own object. Without a battle this is null,
// and Generate then shows nothing and returns null.
AnimTextGenerator* AnimTextGenerator::Current() {
    const CoreGameController* battle = InstanceManager::GetInstance<CoreGameController>();
    return battle ? battle->gameObject().GetComponent<AnimTextGenerator>() : nullptr;
}

AnimText* AnimTextGenerator::Generate(const std::string& text, TextType textType, engine::Vec3 position,
                                      const Placement& placement) {
    AnimTextGenerator* generator = Current();
    return generator ? generator->GenerateText(text, textType, position, placement) : nullptr;
}

void AnimTextGenerator::SetPools(std::vector<AnimTextPool> pools) {
    for (AnimTextPool& pool : animTextPools) {
        // CleanPool comes first because it also reaches shown texts that a caller moved under
        // another parent, which are no longer under the container. It refills the pool as well,
        // and those new texts sit under the container that is destroyed next.
        CleanPool(pool);
        if (engine::GameObject* container = pool.container.Get()) engine::Destroy(container);
    }
    animTextPools = std::move(pools);
    RegisterPools();
}

void AnimTextGenerator::RegisterPools() {
    poolIdByTextType.clear();
    for (size_t i = 0; i < animTextPools.size(); ++i) {
        AnimTextPool& pool = animTextPools[i];
        const std::string name = ZVTool::GetEnumString(pool.textType);
        // The first pool of a type wins. A later one is reported and skipped: it gets no entry in
        // the map, and no container or texts here.
        if (poolIdByTextType.contains(pool.textType)) {
            ZVDebug::LogError(name + " already exists. You can not have two object pools with the same tag", this);
            continue;
        }
        // The map holds positions in animTextPools, so that list must not be reordered or
        // shortened without registering again.
        poolIdByTextType.emplace(pool.textType, i);
        pool.textTypeAsString = name;
        pool.container = engine::GameObject::Create(name, &masterPoolContainer->transform())->handle();
        // Last, because the texts made here are placed under the container and take the type's
        // name.
        CleanPool(pool);
    }
}

const AnimTextGenerator::AnimTextPool* AnimTextGenerator::Pool(TextType textType) const {
    const auto found = poolIdByTextType.find(textType);
    return found == poolIdByTextType.end() ? nullptr : &animTextPools[found->second];
}

AnimTextGenerator::AnimTextPool* AnimTextGenerator::FindPool(TextType textType) {
    // The cast only removes the const that as_const added for sharing the lookup; the generator
    // itself is not const here.
    return const_cast<AnimTextPool*>(std::as_const(*this).Pool(textType));
}

void AnimTextGenerator::ResetAllPools() {
    // Texts still on show are destroyed too, so a pointer that Generate returned earlier must not
    // be used after this.
    for (const auto& [textType, index] : poolIdByTextType) CleanPool(animTextPools[index]);
}

void AnimTextGenerator::CleanPool(AnimTextPool& pool) {
    // Snapshots: a destroyed text takes itself off the lists as it goes.
    for (const auto* list : {&pool.poolQueue, &pool.outsidePoolList})
        for (const engine::Handle<AnimText>& text : std::vector<engine::Handle<AnimText>>(*list))
            if (AnimText* alive = text.Get()) engine::Destroy(&alive->gameObject());
    pool.poolQueue.clear();
    pool.outsidePoolList.clear();
    // With an increment of 0, a pool that has run empty below its limit would make no text and
    // GetObj would return null.
    pool.expandIncrement = std::max(pool.expandIncrement, 1);
    // The limit also holds for the first filling: a start size of 10 with at most 4 instances
    // makes 4.
    MakeTexts(pool, std::min(pool.startSize, pool.maxInstances));
}

// Adds up to `count` hidden texts to the pool. The caller keeps the total within maxInstances;
// this method does not check it.
void AnimTextGenerator::MakeTexts(AnimTextPool& pool, int count) {
    engine::GameObject* container = pool.container.Get();
    if (!container) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::Templates::Instantiate(pool.textAsset, &container->transform());
        AnimText* text = object ? object->GetComponent<AnimText>() : nullptr;
        if (!text) {
            ZVDebug::LogError("[AnimTextGenerator] The text template " + pool.textAsset + " makes no AnimText", this);
            if (object) engine::Destroy(object);
            // The remaining rounds would use the same template, so the first failure ends the loop
            // with one error instead of one for each text.
            return;
        }
        text->Init(*this, pool);
        object->SetName(pool.textTypeAsString);
        // Inactive while it waits in the pool; GenerateText activates it when it is handed out.
        object->SetActive(false);
        if (pool.isHUD) object->SetLayerRecursively(hudLayerMask);
        // New and returned texts enter at the front and GetObj takes from the back, so the text
        // that has waited longest is used first.
        pool.poolQueue.insert(pool.poolQueue.begin(), engine::Handle<AnimText>(text));
    }
}

AnimText* AnimTextGenerator::GetObj(AnimTextPool& pool) {
    if (pool.poolQueue.empty()) {
        // The queue is empty here, so the shown texts are the whole pool. With a limit of 5, 4
        // shown and an increment of 3, only min(3, 1) = 1 is made. At 5 shown the oldest is taken
        // back and its life is cut short.
        const int shown = int(pool.outsidePoolList.size());
        if (shown < pool.maxInstances)
            MakeTexts(pool, std::min(pool.expandIncrement, pool.maxInstances - shown));
        else if (AnimText* oldest = pool.outsidePoolList.empty() ? nullptr : pool.outsidePoolList.front().Get())
            ReturnPoolObj(pool.textType, *oldest);
    }
    // Still empty when the template failed, when the limit is 0 or when the oldest text was
    // already dead; the caller then gets null.
    if (pool.poolQueue.empty()) return nullptr;
    const engine::Handle<AnimText> taken = pool.poolQueue.back();
    pool.poolQueue.pop_back();
    // Appending keeps this list in the order the texts were handed out, which is why its front is
    // the oldest.
    pool.outsidePoolList.push_back(taken);
    return taken.Get();
}

AnimText* AnimTextGenerator::GenerateText(const std::string& text, TextType textType, engine::Vec3 position,
                                          const Placement& placement) {
    AnimTextPool* pool = FindPool(textType);
    if (!pool) {
        ZVDebug::LogError(ZVTool::GetEnumString(textType) + " pool does not exists.", this);
        return nullptr;
    }
    AnimText* animText = GetObj(*pool);
    if (!animText) return nullptr;
    engine::GameObject& object = animText->gameObject();
    object.SetActive(true);
    // Both the flag and a parent are needed; otherwise the text stays under its pool's container.
    if (placement.reparent && placement.parentTransform) object.transform().SetParent(placement.parentTransform, true);
    // A text that an earlier caller forced onto the HUD goes back to its pool's layer.
    object.SetLayerRecursively(placement.forceHud || pool->isHUD ? hudLayerMask : kWorldLayer);
    // Set after the parent, so the given position is the final one, and before Begin, which starts
    // the movement preset on the object where it stands.
    object.transform().SetPosition(position);
    animText->Begin(text);
    return animText;
}

// Used when a text's life ends and when GetObj takes back the oldest one.
void AnimTextGenerator::ReturnPoolObj(TextType textType, AnimText& animText) {
    AnimTextPool* pool = FindPool(textType);
    if (!pool) return;
    engine::GameObject& object = animText.gameObject();
    // A text lent to another parent returns to the container, so it no longer depends on how long
    // that parent lives.
    if (engine::GameObject* container = pool->container.Get())
        if (object.transform().Parent() != &container->transform()) object.transform().SetParent(&container->transform(), true);
    object.SetActive(false);
    const engine::Handle<AnimText> handle(&animText);
    std::erase(pool->outsidePoolList, handle);
    // Removing it from the queue first keeps a text that is returned twice from standing there
    // twice and being handed out for two uses at once.
    std::erase(pool->poolQueue, handle);
    pool->poolQueue.insert(pool->poolQueue.begin(), handle);
}

// Called as a text is destroyed, whether it was waiting or shown, so both lists are searched.
void AnimTextGenerator::RemoveFromList(TextType textType, const AnimText& animText) {
    AnimTextPool* pool = FindPool(textType);
    if (!pool) return;
    std::erase(pool->outsidePoolList, &animText);
    std::erase(pool->poolQueue, &animText);
}

// ---- the template --------------------------------------------------------------------------

namespace {

/// The shadow sits this far down-right of the words and just behind them.
constexpr engine::Vec3 kShadowOffset{0.03f, -0.03f, 0.01f};
/// Floating texts draw over the board, the characters and their overlays.
constexpr int kTextOrder = 40;

engine::TextRenderer* AddWords(engine::GameObject& object, int order) {
    auto* words = object.AddComponent<engine::TextRenderer>();
    words->alignment = engine::TextAlign::Center;
    words->sortingOrder = order;
    return words;
}

engine::GameObject* BuildAnimText(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("AnimText", parent);
    engine::GameObject* behind = engine::GameObject::Create("Shadow", &root->transform());
    behind->transform().SetLocalPosition(kShadowOffset);
    // One sorting step below the words, 39 against 40, so the shadow is drawn under them.
    engine::TextRenderer* shadow = AddWords(*behind, kTextOrder - 1);
    AddWords(*root, kTextOrder);
    auto* label = root->AddComponent<ZVText>();
    // A number is shown as itself and a word localized; neither waits for the language.
    label->systemText = true;
    auto* text = root->AddComponent<AnimText>();
    // These links let AnimText reach the label and the shadow without searching; a text without a
    // shadow link simply shows none.
    text->zvText = engine::Handle<ZVText>(label);
    text->shadow = engine::Handle<engine::TextRenderer>(shadow);
    return root;
}

}  // namespace

void RegisterAnimTextTemplates() { engine::Templates::Register(AnimTextGenerator::TextTemplatePath, BuildAnimText); }

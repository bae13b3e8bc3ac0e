/*
 * Applies the published skin to interface objects. Each listener subscribes in Awake and, in
 * Start, applies the current skin if the game has already loaded; one made earlier waits for the
 * publication instead. The colour and sprite changers then pick an entry from their own list,
 * while the enable manager passes the skin on to its registered handlers. The lists are indexed by
 * skin number, with entry 0 as the fallback, so the order in which they are filled matters.
 */
#include "src/ui/UiSkinChangers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVText.h"

namespace {

using UiSkin = UiSkinModel::UiSkin;

/// The entry of `list` for `skin`: its own when the list reaches it, else the first.
size_t EntryFor(UiSkin skin, size_t listSize) {
    // With three entries, skin 2 uses entry 2, and skin 5 or a negative number uses entry 0. An
    // empty list also yields 0, so callers must check for emptiness before indexing.
    const int index = int(skin);
    return index >= 0 && size_t(index) < listSize ? size_t(index) : 0;
}

engine::Subscription FollowSkin(std::function<void(UiSkin)> apply) {
    UiSkinModel* model = UiSkinModel::instance();
    // Without a model the subscription is empty, and nothing here tries again later.
    return model ? model->SkinChanged.Subscribe(std::move(apply)) : engine::Subscription();
}

/// The skin to wear when first run: the current one once the game has loaded (the skin has
/// been published), else none, as the publication is still to be heard.
std::optional<UiSkin> SkinAtStart() {
    if (!GameSpine::isGameLoaded()) return std::nullopt;
    return UiSkinModel::Current();
}

}  // namespace

void UiSkinListener::Awake() {
    // The callback holds a raw `this`, so the subscription is kept as a member of the same object
    // and must not outlive it.
    skinChanged = FollowSkin([this](UiSkin skin) { OnSkinChanged(skin); });
}

void UiSkinListener::Start() {
    if (std::optional<UiSkin> skin = SkinAtStart()) OnSkinChanged(*skin);
}

// ---- colour ----

void UiSkinColorChanger::Prepare() {
    baseSprite = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    text = engine::Handle<ZVText>(GetComponent<ZVText>());
    // This appends, so it has to run once, before the skins' colours are added; otherwise the
    // default look would not land at entry 0 and the other entries would sit at the wrong numbers.
    colorList.push_back(baseSprite ? baseSprite->color : text ? text->GetColour() : engine::Color::White());
}

void UiSkinColorChanger::OnSkinChanged(UiSkin skin) {
    if (colorList.empty()) return;
    const engine::Color colour = colorList[EntryFor(skin, colorList.size())];
    if (baseSprite) baseSprite->color = colour;
    if (text) text->SetColour(colour);
}

// ---- sprite ----

void UiSkinSpriteChanger::Prepare() {
    baseSprite = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (!baseSprite) return;
    if (spriteList.empty()) spriteList.emplace_back();
    // Entry 0 is overwritten rather than inserted, so skin entries already in the list keep their
    // numbers.
    spriteList.front() = SpriteInformation(*baseSprite);
}

void UiSkinSpriteChanger::OnSkinChanged(UiSkin skin) {
    if (spriteList.empty() || !baseSprite) return;
    size_t entry = EntryFor(skin, spriteList.size());
    // A second fallback, for a skin the list reaches but gives no valid sprite: with entry 2 left
    // blank, skin 2 wears entry 0.
    if (!spriteList[entry].IsValid()) entry = 0;
    const SpriteInformation& sprite = spriteList[entry];
    // An entry that yields no sprite name leaves the current sprite in place.
    if (std::optional<std::string> name = sprite.SpriteName()) baseSprite->SetSprite(sprite.collection, *name);
}

// ---- visibility ----

void UiSkinEnable::RefreshUi(UiSkin skin) {
    const bool shown = !enabledMapping.empty() && enabledMapping[EntryFor(skin, enabledMapping.size())];
    gameObject().SetActive(shown);
}

void UiSkinEnable::SetManager(UiSkinEnableManager* newManager) {
    manager = engine::Handle<UiSkinEnableManager>(newManager);
}

void UiSkinEnable::Prepare() {
    // Does nothing unless SetManager came first. The other way round, a manager whose list already
    // holds the handler sets itself through its own Prepare.
    if (manager) manager->AddSkinScript(this);
}

void UiSkinEnableManager::Awake() {
    skinChanged = FollowSkin([this](UiSkin skin) { OnSkinChanged(skin); });
}

void UiSkinEnableManager::Start() {
    if (std::optional<UiSkin> skin = SkinAtStart()) OnSkinChanged(*skin);
}

void UiSkinEnableManager::AddSkinScript(UiSkinEnable* skinScript) {
    if (!skinScript) return;
    const bool listed = std::any_of(registeredHandlers.begin(), registeredHandlers.end(),
                                    [skinScript](const engine::Handle<UiSkinEnable>& h) { return h.Get() == skinScript; });
    if (!listed) registeredHandlers.emplace_back(skinScript);
}

// Rebuilds the list in its first-seen order: A, B, A and a destroyed handler become A, B.
void UiSkinEnableManager::Prepare() {
    std::vector<engine::Handle<UiSkinEnable>> kept;
    for (const engine::Handle<UiSkinEnable>& handler : registeredHandlers) {
        if (!handler) continue;
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&handler](const engine::Handle<UiSkinEnable>& k) { return k.Get() == handler.Get(); });
        if (seen) continue;
        handler->SetManager(this);
        kept.push_back(handler);
    }
    registeredHandlers = std::move(kept);
}

void UiSkinEnableManager::OnSkinChanged(UiSkin skin) {
    // A snapshot: a handler's object may be destroyed by what showing another one starts.
    const std::vector<engine::Handle<UiSkinEnable>> handlers = registeredHandlers;
    // Copying the list keeps the iteration valid if handlers are added meanwhile, but does not
    // keep their objects alive, so each handle is tested just before use.
    for (const engine::Handle<UiSkinEnable>& handler : handlers)
        if (handler) handler->RefreshUi(skin);
}

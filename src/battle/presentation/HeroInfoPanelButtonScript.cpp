/*
 * Builds a hero's info button from a template and decides when a tap on it opens the hero's panel.
 * RegisterTemplate has to run before CreateFor, which instantiates the template, places it and
 * binds it through InitHeroInfoPanel. After that two inputs meet in OnClick: the bound hero and
 * canOpen, which the aimer's status events switch.
 */
#include "src/battle/presentation/HeroInfoPanelButtonScript.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/InfoPanelController.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/presentation/effects/SpritePulseComponents.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVDebug.h"
#include "src/ui/PulseScaleScript.h"

namespace {
constexpr BurstLook kIconBurst{"Sparkle", {0.8f, 0.95f, 1, 1}, {0.3f, 0.6f, 1, 0}, 1, 0.15f, 0.5f, 10};
/// The square around the hero's figure.
constexpr engine::Vec2 kSquareSize{1.5f, 1.5f};
constexpr float kIconFlash = 0.5f;
}  // namespace

// Null covers two cases: no object came from the template, or the object lacks this component.
HeroInfoPanelButtonScript* HeroInfoPanelButtonScript::CreateFor(HeroScript& owner) {
    engine::GameObject* made = engine::Templates::Instantiate(TemplatePath, &owner.transform());
    auto* button = made ? made->GetComponent<HeroInfoPanelButtonScript>() : nullptr;
    if (!button) {
        ZVDebug::LogError(std::string("[HeroInfoPanelButtonScript] Missing template ") + TemplatePath, &owner);
        return nullptr;
    }
    made->transform().SetPosition(owner.transform().Position() + positionOffset);
    // Binding goes through the slot, so the hero must already stand in the battle's slot list. If
    // it does not, the button is deactivated, yet CreateFor still returns it.
    button->InitHeroInfoPanel(owner.HeroSlotIndex);
    return button;
}

// Without a FiringScript nothing is subscribed and canOpen stays true.
void HeroInfoPanelButtonScript::Awake() {
    if (FiringScript* firing = FiringScript::Of(*this))
        aimerStatus = firing->FiringAimerStatusDelegate.Subscribe(
            [this](FiringScript::FiringStatus current, FiringScript::FiringStatus) { OnAimerStatus(current); });
    canOpen = true;  // the aimer is idle until it says otherwise
}

void HeroInfoPanelButtonScript::InitHeroInfoPanel(int heroIndex) {
    gameObject().SetActive(true);
    const CoreGameController* battle = BattleLink::Of(*this);
    const std::vector<HeroScript*> slots = battle ? battle->AllHeroesPositions() : std::vector<HeroScript*>{};
    // The negative test comes first because the cast would turn -1 into a huge index. With three
    // slots, -1 and 3 both fail, as does an empty slot; without a battle the list is empty and
    // every index fails.
    if (heroIndex < 0 || size_t(heroIndex) >= slots.size() || !slots[size_t(heroIndex)]) {
        ZVDebug::LogError("Failed to init hero info panel: no hero in slot " + std::to_string(heroIndex), this);
        gameObject().SetActive(false);
        return;
    }
    hero = engine::Handle<HeroScript>(slots[size_t(heroIndex)]);
    HideAll();
}

// A status named in neither line leaves canOpen as it was.
void HeroInfoPanelButtonScript::OnAimerStatus(FiringScript::FiringStatus status) {
    using Status = FiringScript::FiringStatus;
    if (status == Status::None || status == Status::AimerActivated || status == Status::AimerCanceled) canOpen = true;
    if (status == Status::AimerReadyToFire || status == Status::AimerReleased) canOpen = false;
}

void HeroInfoPanelButtonScript::OnClick() {
    if (!canOpen || !hero) return;
    const BattleSession* session = BattleSession::Of(*this);
    if (InfoPanelController* controller = session ? session->HeroInfoPanels() : nullptr) controller->OpenInfoPanel(hero.Get());
}

// A square test with its edges included, ignoring depth: an icon centred at x = 2 takes taps from
// about 1.6 to 2.4. An icon under an inactive parent takes none.
bool HeroInfoPanelButtonScript::IconContains(engine::Vec2 point) const {
    const engine::GameObject* icon = InfoPanelIcon.Get();
    if (!icon || !icon->ActiveInHierarchy()) return false;
    const engine::Vec3 centre = icon->transform().Position();
    return std::abs(point.x - centre.x) <= kIconHalfSize && std::abs(point.y - centre.y) <= kIconHalfSize;
}

// Hides the parts but not the button's own object, which stays active and bound.
void HeroInfoPanelButtonScript::HideAll() {
    for (const auto* part : {&InfoPanelIcon, &InfoPanelIconPS, &SquareSelect})
        if (engine::GameObject* object = part->Get()) object->SetActive(false);
}

namespace {

engine::GameObject* BuildButton(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("HeroInfoPanelButton", parent);
    auto* button = root->AddComponent<HeroInfoPanelButtonScript>();
    engine::GameObject* icon = engine::GameObject::Create("InfoPanelIcon", &root->transform());
    icon->AddComponent<PulseScaleScript>();
    // It flashes white each time it shows, so the eye finds it as the turn begins.
    engine::SpriteRenderer* picture = viewparts::SpritePart(icon->transform(), "UI", "iconHeroInfo", {0.7f, 0.7f}, 12);
    picture->gameObject().AddComponent<FlashSpriteWhenEnabled>()->time = kIconFlash;
    engine::GameObject* burst = engine::GameObject::Create("InfoPanelIconPS", &root->transform());
    BuildParticleBurst(kIconBurst, true, &burst->transform());
    // The square frames the hero: it sits back at the figure, up and right of the icon.
    engine::GameObject* square = engine::GameObject::Create("SquareSelect", &root->transform());
    // Cancels the root's x and y offset: the root sits at hero + (-0.6, -1), so adding (0.6, 1)
    // lands on the hero. The z offset is kept, so the square stays at the root's depth.
    square->transform().SetLocalPosition({-HeroInfoPanelButtonScript::positionOffset.x,
                                          -HeroInfoPanelButtonScript::positionOffset.y, 0});
    square->AddComponent<PulseScaleScript>();
    viewparts::SpritePart(square->transform(), "CoreGame", "squareSelect", kSquareSize, 11);
    // HideAll and IconContains reach the parts only through these handles; an unset one is skipped
    // or counts as a miss.
    button->InfoPanelIcon = icon->handle();
    button->InfoPanelIconPS = burst->handle();
    button->SquareSelect = square->handle();
    for (engine::GameObject* part : {icon, burst, square}) part->SetActive(false);
    return root;
}

}  // namespace

void HeroInfoPanelButtonScript::RegisterTemplate() { engine::Templates::Register(TemplatePath, BuildButton); }

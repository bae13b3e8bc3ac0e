// Index: content, layout, opening, scrolling, placement.
#include "src/battle/presentation/EnemyInfoPanelScript.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AbilityDisplayInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/BuffListItem.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/presentation/EnemyAbilityInfoItemScript.h"
#include "src/battle/presentation/EnemyInfoPanelController.h"
#include "src/battle/presentation/EnemyInfoShortItemScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDisplayConst.h"

namespace Core {

namespace {

constexpr float kPanelZ = -30;
constexpr int kShortColumns = 2;
// Rows keep the padding free on both sides of the panel, and the short rows split this width into
// two columns.
constexpr float kRowWidth = EnemyInfoPanelScript::PanelWidth - 2 * EnemyInfoPanelScript::Padding;
constexpr float kShortWidth = kRowWidth / kShortColumns;

}  // namespace

// ---- content -------------------------------------------------------------------------------

void EnemyInfoPanelScript::Init(EnemyScript* enemy) {
    // The panel stays out of sight while its content is replaced and laid out; SetPosition brings
    // it back.
    transform().SetPosition(ZVConst::POS_OFF_SCREEN);
    enemyScript = enemy;
    buffListFitsRows = true;
    buffListScrolls = false;
    // The scroll value runs from 1 at the top of the list to 0 at its end.
    buffScroll = 1;
    // The old content goes before the null check, so Init with null leaves an empty panel off
    // screen.
    ClearContent();
    if (!enemy) return;
    if (ZVText* name = enemyNameText.Get())
        name->SetText(LocalizationModel::GetLocalizedString("ENEMY_NAME_" + enemy->EnemyBaseInfo().Skin()));

    // Both lists keep the order in which the enemy reports its abilities.
    std::vector<AbilityDisplayInfo> shortRows, longRows;
    for (AbilityDisplayInfo& row : enemy->AbilityDisplayInfos()) {
        if (!row.IsShownInUi) continue;
        (row.IsShortInfo ? shortRows : longRows).push_back(std::move(row));
    }
    engine::GameObject* group = abilityInfoGroup.Get();
    if (!shortRows.empty() && shortAbilityParent) {
        engine::GameObject* grid = engine::GameObject::Create("ShortAbilityGrid", &shortAbilityParent->transform());
        // The grid owns all the short rows, so this one handle is enough to count them and to
        // destroy them together.
        shortAbilityContainer = grid->handle();
        for (size_t i = 0; i < shortRows.size(); ++i) {
            EnemyInfoShortItemScript* row = EnemyInfoShortItemScript::Create(&grid->transform(), kShortWidth);
            row->Init(shortRows[i].InfoIcon, shortRows[i].Description);
            const float column = float(i % kShortColumns), line = float(i / kShortColumns);
            row->transform().SetLocalPosition({-kRowWidth / 2 + kShortWidth * (column + 0.5f), -ShortRowHeight * (line + 0.5f), 0});
        }
        // ClearContent switched the group off, and LayoutFull adds the abilities' height just for
        // an active group.
        if (group) group->SetActive(true);
    }
    if (!longRows.empty() && group) {
        for (const AbilityDisplayInfo& info : longRows) {
            EnemyAbilityInfoItemScript* row = EnemyAbilityInfoItemScript::Create(&group->transform(), kRowWidth);
            row->Init(info.InfoIcon, info.Description, info.CooldownString);
            // The rows get their places later, in LayoutAbilities, which walks this list in order.
            longAbilityInfoItemScripts.push_back(row);
        }
        group->SetActive(true);
    }

    const std::vector<Effect*> effects = enemy->AttachedEffects().GetAllEffects();
    if (!effects.empty()) {
        if (buffParent) buffParent->SetActive(true);
        if (bottomSpacer) bottomSpacer->SetActive(true);
        if (engine::GameObject* container = buffListItemContainer.Get())
            for (Effect* effect : effects) {
                // Effects that are not shown get no row, so buffs.size() counts visible effects
                // and can be used directly for heights.
                if (!effect || !effect->ShowInUI()) continue;
                BuffListItem* row = BuffListItem::Create(&container->transform());
                row->Init(effect, true);
                buffs.push_back(row);
                buffGOs.push_back(row->gameObject().handle());
            }
    }
    // This has to follow the creation of all rows, because it changes the renderers that exist at
    // this moment.
    LiftRenderers();
    StartLayout();
}

void EnemyInfoPanelScript::LiftRenderers() {
    for (engine::RenderComponent* renderer : gameObject().GetComponentsInChildren<engine::RenderComponent>(true))
        renderer->sortingLayer = SortingLayer;
}

void EnemyInfoPanelScript::ClearContent() {
    if (engine::GameObject* group = abilityInfoGroup.Get()) group->SetActive(false);
    if (engine::GameObject* grid = shortAbilityContainer.Get()) engine::Destroy(grid);
    shortAbilityContainer = {};
    // Long rows sit directly under the group, which survives, so they are destroyed one by one.
    // The list holds plain pointers and must be emptied right after.
    for (EnemyAbilityInfoItemScript* row : longAbilityInfoItemScripts) engine::Destroy(&row->gameObject());
    longAbilityInfoItemScripts.clear();
    for (auto it = buffGOs.rbegin(); it != buffGOs.rend(); ++it)
        if (engine::GameObject* object = it->Get()) engine::Destroy(object);
    buffGOs.clear();
    buffs.clear();
    if (buffParent) buffParent->SetActive(false);
    if (bottomSpacer) bottomSpacer->SetActive(false);
    abilitiesHeight = 0;
    buffListHeight = 0;
}

EnemyScript* EnemyInfoPanelScript::ShownEnemy() const { return enemyScript.Get(); }

std::vector<EnemyInfoShortItemScript*> EnemyInfoPanelScript::ShortRows() const {
    // ClearContent empties the handle, so rows of an earlier enemy are not counted.
    const engine::GameObject* grid = shortAbilityContainer.Get();
    return grid ? grid->GetComponentsInChildren<EnemyInfoShortItemScript>(true) : std::vector<EnemyInfoShortItemScript*>{};
}

// ---- layout --------------------------------------------------------------------------------

void EnemyInfoPanelScript::StartLayout() {
    // A layout still running for the previous enemy would otherwise finish with the new lists and
    // flags.
    StopRoutine(layoutRoutine);
    LayoutAbilities();
    // The steps are spread over three frames and depend on each other: the list's height is
    // settled first, then the whole panel is measured with it, and scrolling is allowed last.
    layoutRoutine = StartRoutine([](EnemyInfoPanelScript* self) -> engine::Routine {
        co_await engine::WaitFrames(1);
        if (self->buffs.size() > size_t(MaxFittedBuffs)) {
            // The flag must change before LayoutBuffs, which would otherwise replace the fixed
            // window height with the height of all rows.
            self->buffListFitsRows = false;
            self->buffListHeight = ScrollingBuffListHeight;
        }
        self->LayoutBuffs();
        co_await engine::WaitFrames(1);
        self->LayoutFull();
        co_await engine::WaitFrames(1);
        if (!self->buffListFitsRows) {
            self->buffScroll = 1;
            // Until this is set, ScrollBuffList ignores drags, so the list cannot move before the
            // panel is measured.
            self->buffListScrolls = true;
            self->ApplyBuffScroll();
        }
        for (EnemyAbilityInfoItemScript* row : self->longAbilityInfoItemScripts) row->ForceMeshUpdate();
    }(this), "layout");
}

void EnemyInfoPanelScript::LayoutAbilities() {
    const size_t shortCount = ShortRows().size();
    // The division rounds up: 3 short rows take (3 + 1) / 2 = 2 lines, and none take 0.
    const float shortHeight = ShortRowHeight * float((shortCount + kShortColumns - 1) / kShortColumns);
    if (engine::GameObject* parent = shortAbilityParent.Get()) parent->transform().SetLocalPosition({0, 0, 0});
    float y = -shortHeight;
    for (EnemyAbilityInfoItemScript* row : longAbilityInfoItemScripts) {
        // y is the row's top edge and the row's origin is its middle, hence the half height. With
        // short rows of total height S and two long rows of height L, the middles lie at -S - L /
        // 2 and -S - 3L / 2, and abilitiesHeight becomes S + 2L.
        row->transform().SetLocalPosition({0, y - LongRowHeight / 2, 0});
        y -= LongRowHeight;
    }
    abilitiesHeight = -y;
}

void EnemyInfoPanelScript::LayoutBuffs() {
    if (buffListFitsRows) buffListHeight = BuffRowHeight * float(buffs.size());
    ApplyBuffScroll();
}

void EnemyInfoPanelScript::ApplyBuffScroll() {
    const float content = BuffRowHeight * float(buffs.size());
    const float hidden = std::max(0.0f, content - buffListHeight);
    // Take 8 rows of height h in a window of 5h: 3h is hidden. A scroll of 1 gives offset 0, 0.5
    // gives 1.5h and 0 gives 3h, which brings the last row to the bottom edge.
    const float offset = hidden * (1 - buffScroll);
    for (size_t i = 0; i < buffs.size(); ++i) {
        const float top = BuffRowHeight * float(i) - offset;  // the row's top below the list's top
        buffs[i]->transform().SetLocalPosition({-kRowWidth / 2 + 0.3f, -top - BuffRowHeight / 2, 0});
        // A row leaving the window by more than a third is hidden, as a mask would cut it.
        const bool inside = top > -BuffRowHeight / 3 && top + BuffRowHeight < buffListHeight + BuffRowHeight / 3;
        buffs[i]->gameObject().SetActive(inside);
    }
}

void EnemyInfoPanelScript::LayoutFull() {
    // The panel's origin is the middle of its top edge; y moves down from there as each section
    // takes its height.
    float y = -Padding;
    if (ZVText* name = enemyNameText.Get()) name->transform().SetLocalPosition({0, y - NameHeight / 2, -0.02f});
    y -= NameHeight;
    const engine::GameObject* group = abilityInfoGroup.Get();
    // Inactive sections take no space, so a panel without abilities or effects closes up.
    if (group && group->ActiveSelf()) {
        abilityInfoGroup->transform().SetLocalPosition({0, y, 0});
        y -= abilitiesHeight;
    }
    if (buffParent && buffParent->ActiveSelf()) {
        y -= Padding / 2;
        buffParent->transform().SetLocalPosition({0, y, 0});
        y -= buffListHeight;
        if (bottomSpacer && bottomSpacer->ActiveSelf()) y -= Padding;
    }
    y -= Padding;
    fullSize = {PanelWidth, -y};
    if (engine::SpriteRenderer* frame = background.Get()) {
        frame->size = fullSize;
        // The background is centred on its own position, so it is put halfway down: with y at -6
        // the panel is 6 high and the background sits at -3.
        frame->transform().SetLocalPosition({0, y / 2, 0});
    }
}

// ---- opening -------------------------------------------------------------------------------

void EnemyInfoPanelScript::OpenAndScalePanel() {
    StopRoutine(openRoutine);
    StopRoutine(refreshRoutine);
    openRoutine = StartRoutine([](EnemyInfoPanelScript* self) -> engine::Routine {
        // SetPosition needs fullSize, which LayoutFull writes two frames after Init, so opening
        // waits longer than that.
        co_await engine::WaitFrames(3);
        const EnemyScript* enemy = self->ShownEnemy();
        if (!enemy || enemy->isNull()) co_return;  // it died meanwhile: nothing is placed
        self->SetPosition();
        // The scaling comes after SetPosition, which sets the scale to 1 for its own measurements.
        ZVTool::Scale(&self->gameObject(), {OpenScale, OpenScale, 1}, {1, 1, 1}, OpenSeconds, engine::Ease::Spring);
    }(this), "open");
    refreshRoutine = StartRoutine([](EnemyInfoPanelScript* self) -> engine::Routine {
        co_await engine::WaitSeconds(RefreshDelay);
        self->RefreshText();
    }(this), "refresh");
}

void EnemyInfoPanelScript::RefreshText() {
    // The long ability rows are not included here; StartLayout refreshes them in its last step.
    for (BuffListItem* row : buffs) row->RefreshText();
    if (ZVText* name = enemyNameText.Get()) name->RefreshText();
}

// ---- scrolling -----------------------------------------------------------------------------

void EnemyInfoPanelScript::BeginScroll() {
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    FiringScript* firing = parts ? parts->Firing() : nullptr;
    // Whether the aimer was on is remembered, so that EndScroll can tell if it has something to
    // give back.
    aimerTakenByScroll = firing && firing->AimerCanAim;
    if (aimerTakenByScroll) firing->DisableAimer();
    scrolling_ = true;
    // The timer is stopped for the whole drag, and EndScroll starts it again with the full delay.
    if (EnemyInfoPanelController* panels = parts ? parts->EnemyInfoPanels() : nullptr) panels->StopHideTimer();
}

void EnemyInfoPanelScript::EndScroll() {
    // Only an aimer the drag took is given back: a drag in the enemies' turn enables nothing.
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    if (FiringScript* firing = parts ? parts->Firing() : nullptr; firing && aimerTakenByScroll) firing->EnableAimer();
    aimerTakenByScroll = false;
    scrolling_ = false;
    if (EnemyInfoPanelController* panels = parts ? parts->EnemyInfoPanels() : nullptr) panels->StartHideTimer();
}

void EnemyInfoPanelScript::ScrollBuffList(float delta) {
    if (!buffListScrolls) return;
    const float hidden = BuffRowHeight * float(buffs.size()) - buffListHeight;
    // A list that fits its window has nothing to scroll, and the division below would fail with 0.
    if (hidden <= 0) return;
    // Dividing by the hidden height makes the rows follow the finger exactly. With 3 units hidden,
    // dragging up by 0.6 lowers the scroll from 1 to 0.8, and the offset becomes 3 * 0.2 = 0.6.
    buffScroll = std::clamp(buffScroll - delta / hidden, 0.0f, 1.0f);
    ApplyBuffScroll();
}

bool EnemyInfoPanelScript::IsOnBuffList(engine::Vec2 point) const {
    const engine::GameObject* list = buffParent.Get();
    if (!list || !list->ActiveInHierarchy()) return false;
    const engine::Vec3 top = list->transform().Position();
    // The list's origin is its top edge, so the area reaches down from there by the window's
    // height, across the full width of the panel.
    return std::abs(point.x - top.x) <= PanelWidth / 2 && point.y <= top.y && point.y >= top.y - buffListHeight;
}

// ---- placement -----------------------------------------------------------------------------

void EnemyInfoPanelScript::SetPosition() {
    EnemyScript* enemy = ShownEnemy();
    const CoreGameController* controller = enemy ? BattleLink::Of(*enemy) : nullptr;
    if (!controller) return;
    transform().SetLocalScale({1, 1, 1});  // the arrows are placed in world units
    const engine::Rect bounds = controller->State().CurrentStageBounds;
    const float stageTop = bounds.Center().y + bounds.height / 2;
    panelHeight = fullSize.y;
    // The distance from the enemy's centre to the near edge of the panel: half the enemy's height
    // plus room for the arrow. For an enemy 2 high it is arrowHeight + 1.
    yOffset = arrowHeight + 0.5f * float(enemy->Height());
    const engine::Vec3 centre = enemy->EnemyViewCenter();
    // The position is that of the panel's top edge, so its full height is added to leave the
    // bottom edge yOffset above the enemy's centre.
    const float above = centre.y + panelHeight + yOffset;
    // The place above the enemy is preferred; when the top edge would pass the stage's top, the
    // panel goes below.
    if (above <= stageTop) {
        transform().SetPosition({centre.x, above, kPanelZ});
        // Called before the arrow's height is set, because it may shift the panel and sets the
        // arrow's x, which the next lines read and keep.
        SetArrowPosition(false);
        if (engine::GameObject* arrow = bottomArrow.Get()) {
            const engine::Vec3 at = arrow->transform().Position();
            // The middle of the gap between the panel's bottom edge and the enemy's top.
            arrow->transform().SetPosition({at.x, above - panelHeight - 0.5f * arrowHeight, at.z});
        }
    } else {
        const float below = centre.y - yOffset;
        transform().SetPosition({centre.x, below, kPanelZ});
        SetArrowPosition(true);
        if (engine::GameObject* arrow = topArrow.Get()) {
            const engine::Vec3 at = arrow->transform().Position();
            arrow->transform().SetPosition({at.x, below, at.z});
        }
    }
}

void EnemyInfoPanelScript::SetArrowPosition(bool useTopArrow) {
    if (topArrow) topArrow->SetActive(useTopArrow);
    if (bottomArrow) bottomArrow->SetActive(!useTopArrow);
    EnemyScript* enemy = ShownEnemy();
    const CoreGameController* controller = enemy ? BattleLink::Of(*enemy) : nullptr;
    if (!controller) return;
    const engine::Rect bounds = controller->State().CurrentStageBounds;
    // The panel is centred in x, so half its width is what must fit on either side.
    const float half = 0.5f * fullSize.x;
    const float left = bounds.Center().x - bounds.width / 2, right = bounds.Center().x + bounds.width / 2;
    const float x = enemy->Position().x;
    const engine::Vec3 at = transform().Position();
    if (x < left + half + 0.5f)
        transform().SetPosition({left + half - 0.5f, at.y, at.z});
    else if (x > right - half - 0.5f)
        transform().SetPosition({right - half + 0.5f, at.y, at.z});
    // The arrows are set after the sideways shift, so they still point at the enemy when the
    // panel's centre does not.
    SetArrowsPosition(enemy->EnemyViewCenter().x);
}

void EnemyInfoPanelScript::SetArrowsPosition(float x) {
    // Both arrows move, including the one switched off; y is kept because SetPosition decides it.
    for (engine::GameObject* arrow : {topArrow.Get(), bottomArrow.Get()})
        if (arrow) {
            const engine::Vec3 at = arrow->transform().Position();
            arrow->transform().SetPosition({x, at.y, at.z});
        }
}

}  // namespace Core

/*
 * Builds the dialog that turns a hero's shards into dust, and handles the one server request
 * behind it. The template function lays out the widgets and hands them to the panel as handles,
 * InitPanel fills them for one hero, and a tap on the button runs DustShards. That method takes an
 * input blocker, sends the request and closes the panel, so the reply is handled by a static
 * function that gets the blocker's id as a plain value. Every path through the reply must release
 * that blocker first.
 */
#include "src/features/heroes/DustShardPanel.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelPanels.h"
#include "src/net/ServerAPI.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr float kAmountPoints = 5;
constexpr float kIconSize = 2.2f;
// The two icons mirror each other around the centre: shards at x -2.2, dust at 2.2. Both amounts
// sit below them at y 1.3 - 1.6 = -0.3.
constexpr float kIconX = 2.2f, kIconY = 1.3f;

// The player slot and shard dust only.
const TopPlayerBarDisplayOptions& DustDisplay() {
    // Built at the first call and shared from then on, so panels opened later reuse the same
    // options.
    static const TopPlayerBarDisplayOptions options(TopPlayerBarDisplayRequest{.player = true, .shardDust = true});
    return options;
}

// The parent argument is ignored: the root is made without one. The component is added before the
// sheet is built because BuildSheet takes the panel as well as its root.
engine::GameObject* BuildDustShardPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("DustShardPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<DustShardPanel>();
    engine::RectTransform& body = heroparts::BuildSheet(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight});
    panel->confirmationText = heroparts::Label(body.gameObject(), "Confirmation", {8, 1.6f}, 0, -1.4f);

    panel->heroShardSprite = heroparts::ShardIcon(body.gameObject(), kIconSize, -kIconX, kIconY);
    engine::RectTransform& dust = panelparts::Element("ShardDustIcon", body.gameObject(), {kIconSize, kIconSize},
                                                      kIconX, kIconY);
    panelparts::Sprite(dust, "iconShardDust");
    panel->heroShardAmountText =
        heroparts::Label(body.gameObject(), "HeroShardAmount", {3, 0.9f}, -kIconX, kIconY - 1.6f, kAmountPoints);
    panel->shardDustAmountText =
        heroparts::Label(body.gameObject(), "ShardDustAmount", {3, 0.9f}, kIconX, kIconY - 1.6f, kAmountPoints);

    panelparts::Button button =
        panelparts::MakeButton("DustShardButton", body.gameObject(),
                               {2 * panelparts::kButtonWidth, panelparts::kButtonHeight}, 0, panelparts::kButtonRowY,
                               "buttonOrange");
    // Kept as handles, which the methods test before use, so a template that lacks one of these
    // widgets still gives a working panel.
    panel->dustShardButton = engine::Handle<engine::Clickable>(button.clickable);
    panel->dustShardButtonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
    panel->dustShardButtonText = engine::Handle<ZVText>(button.caption);
    return root;
}

}  // namespace

void RegisterDustShardPanelTemplate() { engine::Templates::Register(DustShardPanel::kTemplate, BuildDustShardPanel); }

void DustShardPanel::Start() {
    // The returned id is the only way to take this top bar request back, so it is kept until
    // OnDestroy.
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(DustDisplay());
}

void DustShardPanel::InitPanel(const HeroData& heroData) {
    // Only the id is kept, not the record: DustShards looks the hero up again when the button is
    // tapped.
    heroID = heroData.id();
    if (HeroShardVisualsScript* icon = heroShardSprite.Get()) icon->Init(heroData);
    const std::string shards = std::to_string(heroData.shards());
    // One string serves both labels because the panel shows a rate of one to one: 37 shards are
    // shown as 37 dust.
    for (ZVText* amount : {heroShardAmountText.Get(), shardDustAmountText.Get()})
        if (amount) HeroUISetters::ShowPlain(*amount, shards);
    SetTitle("DUST_SHARD_PANEL_TITLE");
    if (confirmationText) confirmationText->SetText("DUST_SHARD_PANEL_CONFIRMATION_TEXT");
    if (dustShardButtonText) dustShardButtonText->SetText("DUST_SHARD_BUTTON_TEXT");

    // One shard is enough. With none the button changes its sprite and also stops being
    // interactable, so look and behaviour agree.
    const bool canDust = heroData.shards() >= 1;
    if (dustShardButtonSprite) dustShardButtonSprite->SetSprite(panelparts::kSpriteCollection, canDust ? "buttonOrange" : "buttonDisabled");
    if (engine::Clickable* button = dustShardButton.Get()) {
        button->interactable = canDust;
        dustClick_ = button->onClick.Subscribe([this] { DustShards(); });
    }
}

void DustShardPanel::DustShards() {
    PlayTapSound();
    const HeroModel* heroes = HeroModel::instance();
    // The count is read again at the tap, since shards may have changed after InitPanel drew them.
    // A hero that is gone or has no shards left ends here, before a blocker is taken that no reply
    // would remove.
    const HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr;
    if (!hero || hero->shards() < 1) return;
    screenBlockerId = ScreenBlocker::Add(0, true);
    // A single entry that asks for all the shards: a hero with 37 sends its uuid with 37. The
    // model lookup above goes by id, the request by uuid.
    const engine::Dictionary heroesToDust{{hero->uuid(), hero->shards()}};
    // The lambda copies the blocker's id and captures no panel pointer, because the panel is
    // destroyed just below while the request is still under way.
    ServerAPI::DustHeroShards(heroesToDust, [blocker = screenBlockerId](const ServerResponse& response) {
        DustShardsReplyHandler(response, blocker);
    });
    DestroyPanel();
}

void DustShardPanel::DustShardsReplyHandler(const ServerResponse& response, int blocker) {
    // Comes before any test, so that a refused or empty reply gives input back too.
    ScreenBlocker::Remove(blocker);
    if (!response.IsSuccess()) {
        AlertPanels::CreateErrorPanel(response.ErrorCode(), {});
        return;
    }
    // Without a handler or data in the reply nothing is applied and no reward panel opens.
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    if (!router || !response.Data()) return;
    const GameTransaction transaction = router->Process(*response.Data(), ZVConst::SERVER_TRANSACTION, false);
    // The reward screen flies the granted items to the top bar.
    if (!transaction.rewardList.empty()) ModelPanels::OpenRewardPanel(transaction.rewardList);
}

void DustShardPanel::OnDestroy() {
    PanelScript::OnDestroy();
    // Skipped while the game shuts down. If Start never ran, the id is still kNoDisplayOptionId.
    if (!GameController::isGameQuitting()) TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
}

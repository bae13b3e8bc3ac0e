#include "src/ui/UiSkinModel.h"

#include "src/foundation/GameSpine.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/ServerVarsModel.h"

UiSkinModel::UiSkin UiSkinModel::Current() {
    const UiSkinModel* model = InstanceManager::GetInstance<UiSkinModel>();
    return model ? model->CurrentSkin() : UiSkin::Default;
}

void UiSkinModel::Awake() {
    // A model made after the game has loaded (a restart's) publishes at once.
    gameLoaded = GameSpine::WhenGameLoaded([this] { LoadSkin(); });
}

void UiSkinModel::LoadSkin() {
    currentSkin = UiSkin(ServerVarsModel::HudSkin);
    SkinChanged.Invoke(currentSkin);
}

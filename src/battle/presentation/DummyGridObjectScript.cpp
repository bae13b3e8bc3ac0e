#include "src/battle/presentation/DummyGridObjectScript.h"

#include "engine/resources/Templates.h"
#include "src/battle/board/StageScript.h"
#include "src/foundation/ZVDebug.h"

void DummyGridObjectScript::Init(::BoardPosition position, int width, int height, GridLayer layer) {
    SetWidth(width);
    SetHeight(height);
    SetLayer(layer);
    SetBoardPosition(position, true);
}

bool DummyGridObjectScript::KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses) {
    ClearFromBoard();
    return GridObject::KillOrDestroy(source, killBosses);
}

// The controller's factory of placeholders lives with the placeholder it makes.
DummyGridObjectScript* CoreGameController::CreateDummyGridObject(::BoardPosition position, int width, int height,
                                                                 GridLayer layer) {
    StageScript* board = Record().CurrentStage.Get();
    if (!board || !Record().CoreGameGO || !board->IsBoardEmpty({layer}, position.Column(), position.Row(), width, height))
        return nullptr;
    engine::GameObject* object =
        engine::Templates::Instantiate(DummyGridObjectScript::TemplatePath, &Record().CoreGameGO->transform());
    auto* placeholder = object ? object->GetComponent<DummyGridObjectScript>() : nullptr;
    if (!placeholder) {
        ZVDebug::LogError(std::string("[CoreGameController] Missing template ") + DummyGridObjectScript::TemplatePath);
        return nullptr;
    }
    placeholder->Init(position, width, height, layer);
    return placeholder;
}

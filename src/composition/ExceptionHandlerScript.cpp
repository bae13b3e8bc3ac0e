/*
 * Subscribes to the engine log when constructed; each message at exception level marks the save
 * model, then opens the error panel.
 */
#include "src/composition/ExceptionHandlerScript.h"

#include "engine/core/RunState.h"
#include "src/app/SaveModel.h"
#include "src/ui/AlertPanels.h"

ExceptionHandlerScript& ExceptionHandlerScript::OfRun() {
    return engine::RunState::Current().Get<ExceptionHandlerScript>();
}

// The callback holds this, which stays valid because the class cannot be copied or moved.
ExceptionHandlerScript::ExceptionHandlerScript()
    : subscription_(engine::Log::OnMessage().Subscribe([this](const engine::LogMessage& m) { HandleException(m); })) {}

void ExceptionHandlerScript::HandleException(const engine::LogMessage& message) {
    if (message.level != engine::LogLevel::Exception) return;
    SaveModel::SetExceptionFound();
    AlertPanels::CreateUnrecoverableErrorPanel("ERROR", "ERROR_GENERAL", 2.5f, 3.0f);
}

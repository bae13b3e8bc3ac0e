/*
 * Four public entry points differ only in the level they pass; each hands over to Forward, which
 * applies the switch and adds the object's name.
 */
#include "src/foundation/ZVDebug.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace {
void Forward(engine::LogLevel level, std::string_view message, const engine::Object* context) {
    // The switch is tested before the context is touched, but the caller has already built its
    // message.
    if (!ZVDebug::DebugEnabled) return;
    // A null context gives an empty name.
    engine::Log::Write(level, message, context ? std::string_view(context->Name()) : std::string_view());
}
}  // namespace

void ZVDebug::LogDebug(std::string_view message, const engine::Object* context) {
    Forward(engine::LogLevel::Debug, message, context);
}

void ZVDebug::Log(std::string_view message, const engine::Object* context) {
    Forward(engine::LogLevel::Info, message, context);
}

void ZVDebug::LogWarning(std::string_view message, const engine::Object* context) {
    Forward(engine::LogLevel::Warning, message, context);
}

void ZVDebug::LogError(std::string_view message, const engine::Object* context) {
    Forward(engine::LogLevel::Error, message, context);
}

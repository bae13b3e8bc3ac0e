/*
 * The constructor subscribes Heard to the log; Heard drops every message but the first exception
 * before loading, which it prints before it quits the engine.
 */
#include "src/app/HeadlessStartWatch.h"

#include <cstdio>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"

HeadlessStartWatch::HeadlessStartWatch(engine::Engine& engine)
    : engine_(engine),
      subscription_(engine::Log::OnMessage().Subscribe([this](const engine::LogMessage& m) { Heard(m); })) {}

void HeadlessStartWatch::Heard(const engine::LogMessage& message) {
    if (message.level != engine::LogLevel::Exception || GameController::isGameLoaded() || reported_) return;
    reported_ = true;
    std::string line = message.text + (message.context.empty() ? "" : " in " + message.context);
    // Newlines and tabs become spaces. The unsigned cast spares UTF-8 bytes from 0x80 up, which a
    // signed char would hold as negative.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // one line, whatever the message holds
    std::fprintf(stderr, "brackenfall: the game could not start: %s\n", line.c_str());
    engine_.Quit(int(ExitStatus::Failed));
}

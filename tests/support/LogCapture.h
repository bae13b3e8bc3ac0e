#pragma once
// Test helper: records every log message while it lives and keeps stderr quiet.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() : sub_(engine::Log::OnMessage().Subscribe([this](const engine::LogMessage& m) { messages.push_back(m); })) {
        engine::Log::SetEcho(false);
    }
    ~LogCapture() { engine::Log::SetEcho(true); }

    /// Messages of one level.
    std::vector<engine::LogMessage> OfLevel(engine::LogLevel level) const {
        std::vector<engine::LogMessage> out;
        std::copy_if(messages.begin(), messages.end(), std::back_inserter(out),
                     [level](const engine::LogMessage& m) { return m.level == level; });
        return out;
    }
    /// True when some message's text contains `fragment`.
    bool Contains(const std::string& fragment) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const engine::LogMessage& m) { return m.text.find(fragment) != std::string::npos; });
    }

    std::vector<engine::LogMessage> messages;

private:
    engine::Subscription sub_;
};

}  // namespace testsupport

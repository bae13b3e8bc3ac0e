/*
 * Checks that debug and info messages both reach a subscriber of Log::OnMessage, while standard
 * error gets only those at or above the echo level, with the context in brackets when there is
 * one.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;

TEST(Log, DebugLinesReachTheHookButAreEchoedOnlyBelowTheDefaultLevel) {
    std::vector<engine::LogMessage> seen;
    engine::Subscription sub = Log::OnMessage().Subscribe([&](const engine::LogMessage& m) { seen.push_back(m); });

    testing::internal::CaptureStderr();
    Log::Debug("quiet detail", "Sink");
    Log::Info("said aloud");
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, "[info] said aloud\n");

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].level, LogLevel::Debug);
    EXPECT_EQ(seen[0].text, "quiet detail");
    EXPECT_EQ(seen[0].context, "Sink");
    EXPECT_STREQ(engine::ToString(LogLevel::Debug), "debug");

    Log::SetEchoLevel(LogLevel::Debug);
    testing::internal::CaptureStderr();
    Log::Debug("now shown", "Sink");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[debug] now shown (Sink)\n");
    // The echo level is shared by the whole process, so Info is put back for the tests that
    // follow.
    Log::SetEchoLevel(LogLevel::Info);
}

}  // namespace

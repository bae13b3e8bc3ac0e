#pragma once
// The developer server's times as its replies write them: UTC with milliseconds,
// "2026-01-05 13:04:05.123Z", which the game reads as an invariant date-time.

#include <chrono>
#include <string>

namespace devserver {

std::string ServerTime(std::chrono::system_clock::time_point time);

}  // namespace devserver

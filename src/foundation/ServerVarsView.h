#pragma once
// The server variables the utilities read: the screen transition's timings and the daily reset
// hour. They live in ServerVarsModel (src/model), which sits above the utilities and installs the
// reader when its code is linked in; without it every value reads 0.

struct ServerVarsView {
    float openPanelDuration = 0;
    float closePanelDuration = 0;
    float colorFadeDuration = 0;
    /// The daily reset's hour after midnight, server time.
    int dailyResetTime = 0;

    /// The values as they stand now.
    static ServerVarsView Current() { return reader_ ? reader_() : ServerVarsView{}; }
    static void InstallReader(ServerVarsView (*reader)()) { reader_ = reader; }

private:
    static inline ServerVarsView (*reader_)() = nullptr;
};

#pragma once
// The day label of a progressive bundle's rewards: "today" for the first day, else the day's
// number counted from 1.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ZVText;

class DayIndexDisplay : public engine::Component {
public:
    static constexpr const char* kTodayKey = "DAILY_LOGIN_TODAY";
    static constexpr const char* kDayKey = "DAILY_LOGIN_DAY";

    engine::Handle<ZVText> dayText;
    bool adjustColors = false;
    engine::Color todayColor{1, 0.85f, 0.3f, 1};
    engine::Color defaultColor{1, 1, 1, 1};

    /// Stores the day (0 is today) and redraws.
    void SetIndex(int index);
    int DayIndex() const { return dayIndex; }

protected:
    void OnEnable() override;

private:
    void UpdateText();
    int dayIndex = 0;
};

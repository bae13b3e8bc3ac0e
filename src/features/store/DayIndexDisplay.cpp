/*
 * Writes a day label from an index counted from 0, and again on each enable.
 */
#include "src/features/store/DayIndexDisplay.h"

#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"

void DayIndexDisplay::SetIndex(int index) {
    dayIndex = index;
    UpdateText();
}

void DayIndexDisplay::OnEnable() { UpdateText(); }

void DayIndexDisplay::UpdateText() {
    ZVText* text = dayText.Get();
    if (!text) return;
    // Index 0 or less reads as today; index 1 is shown as day 2.
    text->SetText(dayIndex < 1 ? LocalizationModel::GetLocalizedString(kTodayKey)
                               : LocalizationModel::GetFormattedString(kDayKey, dayIndex + 1));
    if (adjustColors) text->SetColour(dayIndex == 0 ? todayColor : defaultColor);
}

/*
 * Formats simulation rows and their headers as comma-separated text; a header must keep the field
 * order of its ToString, since nothing else ties the two together.
 */
#include "src/battle/controller/SimEntry.h"

#include "src/foundation/Formatting.h"

std::string Sim1Entry::ToString() const {
    return ZVTool::Format("{0},{1:F2},{2:F2},{3},{4}", ShotNum, ShotPosX, ShotAngle, TotalBounces, TotalDamage);
}

std::string Sim1Entry::GetColumnHeader() const {
    return ZVTool::Format("{0},{1},{2},{3},{4}", "ShotNum", "ShotPosX", "ShotAngle", "Bounces", "TotalDamage");
}

std::string Sim2Entry::ToString() const { return ZVTool::Format("{0},{1}", Iteration, TotalShots); }

std::string Sim2Entry::GetColumnHeader() const { return ZVTool::Format("{0},{1}", "Iteration", "TotalShots"); }

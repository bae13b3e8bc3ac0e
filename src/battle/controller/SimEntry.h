#pragma once
// The result rows of the battle simulations and the mode that chooses between them. A shot
// simulation (Sim1) records one Sim1Entry per shot, an iteration simulation (Sim2) one
// Sim2Entry per cleared board; the simulation battle writes the rows of a run as CSV lines
// under the column header of its first row.
//
// A row's text is one CSV line without quoting: the fields hold only numbers, and the fixed
// decimals are written without grouping so that no field ever carries a comma.

#include <string>

#include "src/foundation/ZVEnum.h"

ZV_ENUM(SimMode, int, Sim1 = 0, Sim2 = 1)

class SimEntry {
public:
    virtual ~SimEntry() = default;
    /// The row as one CSV line, without its line break.
    virtual std::string ToString() const = 0;
    /// The CSV header line of rows of this kind, without its line break.
    virtual std::string GetColumnHeader() const = 0;
};

/// One shot of a shot simulation.
class Sim1Entry final : public SimEntry {
public:
    Sim1Entry(int shotNum, float shotPosX, float shotAngle, int totalBounces, float totalDamage)
        : ShotNum(shotNum), ShotPosX(shotPosX), ShotAngle(shotAngle), TotalBounces(totalBounces),
          TotalDamage(totalDamage) {}
    /// The shot number, the launch x and the angle with two decimals, the bounces, and the
    /// damage in its shortest text: "3,-1.50,45.00,12,30.5".
    std::string ToString() const override;
    /// "ShotNum,ShotPosX,ShotAngle,Bounces,TotalDamage".
    std::string GetColumnHeader() const override;

    int ShotNum;
    float ShotPosX;
    float ShotAngle;  ///< degrees between the launch direction and the leftward horizontal
    int TotalBounces;
    float TotalDamage;
};

/// One cleared board of an iteration simulation.
class Sim2Entry final : public SimEntry {
public:
    Sim2Entry(int iteration, int totalShots) : Iteration(iteration), TotalShots(totalShots) {}
    /// "2,17".
    std::string ToString() const override;
    /// "Iteration,TotalShots".
    std::string GetColumnHeader() const override;

    int Iteration;
    int TotalShots;
};

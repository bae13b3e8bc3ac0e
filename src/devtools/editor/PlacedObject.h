#pragma once
// An object painted on the stage editor's grid: an enemy, a power-up or a ground or wall
// terrain, named by its kind's id, with its footprint and its design parameters. The grid's
// cells refer to it; every cell it covers holds the same object. Erasing it marks it gone, so
// that every cell still referring to it counts as empty.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "src/battle/board/BoardPosition.h"
#include "src/foundation/ZVEnum.h"

namespace StageEditor {

/// The cell slot an object takes; the order is the order objects are written in a cell.
ZV_ENUM(PlacableObjectType, int, Ground = 0, Wall = 1, Block = 2, Powerup = 3)

class PlacedObject {
public:
    PlacedObject(std::string id, PlacableObjectType type, int width = 1, int height = 1,
                 engine::Dictionary additionalData = {});

    const std::string& ID() const { return id_; }
    PlacableObjectType Type() const { return type_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const BoardVector& BottomLeftCoord() const { return bottomLeft_; }
    void SetBottomLeftCoord(BoardVector coord) { bottomLeft_ = coord; }
    const engine::Dictionary& AdditionalData() const { return additionalData_; }
    void SetAdditionalData(engine::Dictionary data) { additionalData_ = std::move(data); }

    bool IsLive() const { return !destroyed_; }
    void Destroy() { destroyed_ = true; }

    /// The object's block content: `indent` + "ID":"<id>", and when it has parameters a ","
    /// line break and `indent` + "Data":{ ... } with one member a line, one tab deeper. Texts
    /// are escaped as JSON; scalars are written as quoted text, lists and objects as JSON (a
    /// quoted list would no longer read as one). No line break after the last line.
    std::string GenerateJSON(std::string_view indent) const;

private:
    std::string id_;
    PlacableObjectType type_;
    int width_;
    int height_;
    BoardVector bottomLeft_;
    engine::Dictionary additionalData_;
    bool destroyed_ = false;
};

using PlacedObjectPtr = std::shared_ptr<PlacedObject>;

/// `text` as a JSON string, quotes included.
std::string QuotedText(std::string_view text);
/// A design value as the document writes it: quoted text for a scalar (True/False for a
/// bool, numbers in the invariant form), JSON for a list or an object.
std::string DocumentValue(const engine::Value& value);

}  // namespace StageEditor

#pragma once
// Wall terrain: wall pieces on chosen sides of one cell that blocking objects (enemies,
// power-ups) cannot cross, in either direction. The grid asks every occupant of the cells a
// move touches whether it collides with the mover, so the wall answers for both sides at once:
// leaving the cell toward a side crosses the same piece as entering it from that side.
//
// The pieces shown come from the "Walls" list of the parameters ("Top", "Bot", "Left",
// "Right"); a wall terrain lives until the battle's tree goes or something destroys it.

#include <string_view>

#include "src/battle/terrain/TerrainScript.h"

namespace engine {
class GameObject;
}

class WallTerrainScript : public TerrainScript {
public:
    static constexpr std::string_view WallsKey = "Walls";
    /// The names of the piece objects on the template, one per side.
    static constexpr std::string_view TopPiece = "TopWall";
    static constexpr std::string_view LeftPiece = "LeftWall";
    static constexpr std::string_view RightPiece = "RightWall";
    static constexpr std::string_view BottomPiece = "BotWall";

    /// The sides a wall's parameters show.
    struct Sides {
        bool top = false, bottom = false, left = false, right = false;
    };
    /// The sides the "Walls" list of `parameters` names; other texts are ignored.
    static Sides SidesOf(const engine::Dictionary& parameters);

    GridLayer Layer() const override { return GridLayer::Wall; }
    /// The base Init; then only the pieces that "Walls" names show (other texts are ignored).
    void Init(::BoardPosition position, SourcePtr source, const engine::Dictionary& parameters) override;

    /// False when `gridObject` is on a blocking layer and `fromPosition` lies across a shown
    /// piece: one column right of the cell with the right piece, left with the left piece, one
    /// row up with the top piece, down with the bottom piece (each test reads one coordinate).
    bool CanEnterFrom(const GridObject* gridObject, ::BoardPosition fromPosition) const;
    /// The same test toward `toPosition`.
    bool CanExitTo(const GridObject* gridObject, ::BoardPosition toPosition) const;
    /// Whether `gridObject` moving to `position` is stopped by a piece: tested from the object's
    /// own position when it does not cover this cell. The layers asked about do not matter.
    bool CanCollideWith(const GridObject* gridObject, ::BoardPosition position,
                        const LayerList* layers = nullptr) const override;

    bool ShowsTop() const { return sides_.top; }
    bool ShowsBottom() const { return sides_.bottom; }
    bool ShowsLeft() const { return sides_.left; }
    bool ShowsRight() const { return sides_.right; }

private:
    void ShowPiece(std::string_view piece, bool show);

    Sides sides_;
};

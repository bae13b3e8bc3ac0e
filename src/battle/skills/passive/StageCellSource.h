#pragma once
// A board cell as the origin of a damage or an effect. Nothing makes one yet; the record
// completes the vocabulary of origins that listeners branch on.

#include "engine/scene/Object.h"
#include "src/battle/board/Source.h"

class StageCell;

class StageCellSource final : public Source {
public:
    explicit StageCellSource(::StageCell* cell) : StageCell(cell) {}
    ::SourceType SourceType() const override { return ::SourceType::StageCell; }

    /// The cell; null once it is gone.
    const engine::Handle<::StageCell> StageCell;
};

#pragma once
// The battle itself as the origin of a damage or a kill (board clean-ups, forced removals):
// the record for what no hero, enemy, effect or board object did.

#include "src/battle/board/Source.h"

class CoreGameSource final : public Source {
public:
    ::SourceType SourceType() const override { return ::SourceType::CoreGame; }
};

#pragma once
// The animation files this process has parsed, kept across runs: each run (a restart, every run
// of a benchmark or a test program) would otherwise parse the same files again, and the parse
// is the dearest part of a figure's making. An entry is keyed by the asset path and centre and
// holds the length and hash of the bytes it was parsed from (not the bytes: they are some 700 KB
// a character), and is handed out only for bytes of that length and hash: a file that changed,
// or the file of another resource root, is parsed afresh and takes the entry's place.
// The game's files do not change while it runs, so a path holds one entry and the entries are
// bounded by the files the game has. Safe to call from several threads.
//
//   engine::Result<std::shared_ptr<MovraData>> data = MovraParses::ParseFile(path, file.native(), 0, 0);

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Result.h"
#include "src/battle/presentation/MovraData.h"

class MovraParses {
public:
    /// `bytes` (read from `path`) parsed for the centre, shared with every earlier call for the
    /// same path, centre and bytes; the parse's reason when the file is refused (a refusal is not
    /// kept). O(file size): the bytes' hash, and MovraData::Parse when nothing is kept for them.
    static engine::Result<std::shared_ptr<MovraData>> Parse(const std::string& path, std::span<const uint8_t> bytes,
                                                           float centreX, float centreY);
    /// As Parse, for the asset `path` read from `file` a piece at a time (hashed, then parsed
    /// from its start when nothing is kept for it): the file is never in memory whole.
    static engine::Result<std::shared_ptr<MovraData>> ParseFile(const std::string& path, const std::string& file,
                                                               float centreX, float centreY);
};

/*
 * Reads a text track into a map keyed by frame number, then on each late update looks up the
 * followed animation's current frame there and writes the object's local position, scale and
 * rotation. The map is all that passes between the two halves, and parsing again rebuilds it from
 * nothing. The public offsets are applied at placement and not stored in the map, so changing them
 * needs no new parse.
 */
#include "src/battle/presentation/MovraTracker.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/Movra.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"

namespace {

constexpr size_t kFields = 6;

// Empty pieces are kept: "a,,b" gives three parts and an empty text gives one empty part. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

constexpr std::string_view kSpace = " \t\r";

bool IsBlank(std::string_view line) { return line.find_first_not_of(kSpace) == std::string_view::npos; }

// A line may end in a carriage return, and a field carry spaces about its number.
std::string_view Trimmed(std::string_view field) {
    const size_t first = field.find_first_not_of(kSpace);
    // Without this return a blank field would pass npos to substr as its start, which throws.
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void MovraTracker::Start() { ParseAnimationTrackData(); }

void MovraTracker::ParseAnimationTrackData() {
    // Emptied before loading, so after a failed load LateUpdate finds no entry and leaves the
    // object alone.
    trackDataByFrame.clear();
    std::optional<std::string> text = trackCSV.empty() ? std::nullopt : engine::Resources::LoadText(trackCSV);
    if (!text) {
        engine::Log::Warning("Track data was not included.", gameObject().Name());
        return;
    }
    const std::vector<std::string_view> lines = Split(*text, '\n');
    // The index starts at 0 and counts blank lines too, so the logged numbers are zero-based
    // positions in the file.
    for (size_t index = 0; index < lines.size(); ++index) {
        if (IsBlank(lines[index])) continue;
        const std::vector<std::string_view> fields = Split(lines[index], ',');
        int frame = 0;
        std::optional<int64_t> frameNumber =
            fields.size() == kFields ? ZVTool::detail::ParseInteger(Trimmed(fields[0])) : std::nullopt;
        float numbers[kFields - 1] = {};
        bool parsed = frameNumber && ZVTool::detail::FitInteger(*frameNumber, frame);
        for (size_t f = 1; parsed && f < kFields; ++f) {
            std::optional<double> number = ZVTool::detail::ParseDouble(Trimmed(fields[f]));
            parsed = number.has_value();
            if (parsed) numbers[f - 1] = float(*number);
        }
        if (!parsed) {
            engine::Log::Error(ZVTool::Format("Track line {0} of {1} is not six numbers and is skipped: {2}", index,
                                              trackCSV, lines[index]),
                               gameObject().Name());
            continue;
        }
        // The line "12,30,-40,1.5,2,90" is stored under frame 12 as position (30, -40, 0), scale
        // (1.5, 2, 1) and rotation (0, 0, 90).
        const TrackData data{{numbers[0], numbers[1], 0}, {numbers[2], numbers[3], 1}, {0, 0, numbers[4]}};
        if (!trackDataByFrame.try_emplace(frame, data).second)
            engine::Log::Error(ZVTool::Format("Track frame {0} is listed again on line {1} of {2}; the line is skipped.",
                                              frame, index, trackCSV),
                               gameObject().Name());
    }
}

void MovraTracker::LateUpdate() {
    const Movra* followed = movra.Get();
    if (!followed) return;
    const auto found = trackDataByFrame.find(followed->CurrentFrame());
    if (found == trackDataByFrame.end()) return;
    const TrackData& track = found->second;
    const engine::Vec3 centre = followed->Data() ? followed->Data()->centerCoordOffset : engine::Vec3{};
    engine::Transform& t = transform();
    // Set outright, not added to the present position, so repeating a frame causes no drift:
    // tracked x 30, centre -100 and offset 5 give -65 each time.
    t.SetLocalPosition({track.pos.x + centre.x + positionOffset.x, track.pos.y + centre.y + positionOffset.y,
                        centre.z + positionOffset.z});
    t.SetLocalScale({track.scale.x * scaleOffset.x, track.scale.y * scaleOffset.y, track.scale.z * scaleOffset.z});
    t.SetLocalRotation(track.rotation.z + rotationOffset.z);
}

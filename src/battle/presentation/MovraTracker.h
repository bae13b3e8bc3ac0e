#pragma once
// Makes its object follow a Movra animation: a transform track, one text line per frame of the
// animation ("frame,x,y,scaleX,scaleY,rotationDegrees"), places, sizes and turns the object
// while that frame shows, so a prop or an effect stays on a moving body part. A frame without
// a line leaves the object where the last listed one put it.
//
// Positions are in the animation's canvas units, measured as a sprite's are (from the canvas's
// top-left corner, y upwards), so the canvas's centre offset is added to them: the offset the
// loaded file was built with, which travels with the shared data, so a figure that took its
// file from the cache is followed as exactly as the first.

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Movra;

class MovraTracker : public engine::Component {
public:
    struct TrackData {
        engine::Vec3 pos, scale, rotation;
    };

    /// Resource path of the track text.
    std::string trackCSV;
    engine::Handle<Movra> movra;
    engine::Vec3 positionOffset{0, 0, 0};
    /// Multiplies every tracked scale, axis by axis.
    engine::Vec3 scaleOffset{1, 1, 1};
    /// Added to every tracked rotation; the engine turns objects about z alone.
    engine::Vec3 rotationOffset{0, 0, 0};

    /// The parsed track by frame, positions as written in the file (canvas units).
    const std::map<int, TrackData>& TrackDataByFrame() const { return trackDataByFrame; }

    /// Reads the track: "Track data was not included." without one. A blank line is skipped;
    /// a line that is not six numbers, or a frame listed again, is logged and skipped (the
    /// first line of a frame holds). O(lines).
    void ParseAnimationTrackData();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::map<int, TrackData> trackDataByFrame;
};

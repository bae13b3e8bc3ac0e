#pragma once
// The level shown beside an option that steps through values (the volumes): a frame and a fill
// that covers value / maximum of it from the left. It only shows; the option's button changes
// the value.
//
// A maximum of 0 (or below) shows the bar empty rather than dividing by it, and a negative
// value or maximum counts as 0, so the fill never turns inside out.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}

class OptionValueBar : public engine::Component {
public:
    /// Set by the template: the fill, laid over the frame with its full width.
    engine::Handle<engine::SpriteRenderer> fill;
    float fullWidth = 1;

    /// Shows `value` of `maximum`, both taken as 0 when negative and the value capped at the
    /// maximum. O(1).
    void SetValue(int value, int maximum);
    int Value() const { return value_; }
    int Maximum() const { return maximum_; }
    /// The share of the bar filled: 0 with no maximum.
    float Fraction() const { return maximum_ > 0 ? float(value_) / float(maximum_) : 0.0f; }

private:
    int value_ = 0;
    int maximum_ = 0;
};

#pragma once
// The consent panel over the splash screen: a title, the privacy statement, the accept
// button and the privacy-policy button. Its texts are system strings, so it shows before
// the localization model exists.
//
// Its template is built by the toolkit (src/ui/GDPRPanelTemplate).
//
// The owner sets the two actions right after creating the panel; they are attached to the
// buttons when the panel is first enabled for a frame (Start), so actions set later in the
// same frame still count and actions set after that do not.

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class RectTransform;
}  // namespace engine
class ZVText;

class GDPRPanel : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "Moulds/GDPRPanel";

    engine::Handle<engine::Clickable> yesButton;  ///< accepts
    engine::Handle<engine::Clickable> noButton;   ///< opens the privacy policy
    engine::Handle<ZVText> titleText;
    engine::Handle<ZVText> yesButtonText;
    engine::Handle<ZVText> noButtonText;
    engine::Handle<ZVText> descText;
    engine::Handle<engine::RectTransform> mainContainer;  ///< the laid-out body of the panel

    std::function<void()> YesButtonDelegate;
    std::function<void()> NoButtonDelegate;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Subscription yesClick_;
    engine::Subscription noClick_;
};

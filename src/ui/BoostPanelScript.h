#pragma once
// What the two boost panels (the energy refill, the time stones) share: the top bar's display
// while one is open, the action run when it closes whichever way, and the layout of the two
// offers side by side, each an amount over its button.

#include <functional>

#include "engine/core/Math.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

class ZVText;

class BoostPanelScript : public PanelScript {
public:
    /// The offers' columns, left and right of the centre.
    static constexpr float kOfferX = 2.1f;

    /// The description above the offers.
    static ZVText* Description(engine::GameObject& body);
    /// One offer's column at `x`: the amount it gives, with `icon`, over its button.
    static ZVText* OfferAmount(engine::GameObject& body, const char* name, float x, const char* icon);
    /// An offer's button at `x`; with a price `icon` left of its caption when given.
    static panelparts::Button OfferButton(const char* name, engine::GameObject& body, float x, const char* background,
                                          const char* icon = nullptr);

protected:
    /// The top bar shows `display` while the panel is open.
    void ShowOnTopBar(const TopPlayerBarDisplayOptions& display);
    /// Runs once, when the panel is destroyed.
    void SetOnClosed(std::function<void()> action) { onClosed_ = std::move(action); }
    void OnDestroy() override;

private:
    std::function<void()> onClosed_;
    int topPlayerBarDisplayToken_ = TopPlayerBarScript::kNoDisplayOptionId;
};

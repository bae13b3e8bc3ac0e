#pragma once
// Tints a full-screen border picture on the camera's object when the heroes are hurt.
//
// The tint is one level, 0..1, that requests add to and that falls by a fixed amount every
// engine frame; the border shows the tint's colour with an alpha of the level's square, so
// a flash starts strong and leaves quickly.

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CameraBlurBorderScript : public engine::Component {
public:
    /// The full-screen border picture, transparent in its middle; set in the scene.
    engine::Handle<engine::SpriteRenderer> borderBlur;
    float blurLevel = 0;                ///< current tint level, 0..1
    bool isCameraBlur = false;          ///< the tint is running
    float blurDecay = 0.015f;           ///< tint level lost per frame
    engine::Color currBlurColor = engine::Color::Clear();  ///< the tint's colour

    /// Fits the border to the view of the camera on this object and adds `amount` of tint (level kept within
    /// 0..1) in `color`, which replaces the running colour. O(1).
    void ApplyBorderBlur(float amount, engine::Color color);

protected:
    void Update() override;

private:
    void PaintBorder(engine::Color color);
};

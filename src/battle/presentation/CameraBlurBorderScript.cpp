/*
 * Requests raise a stored level and colour; while it runs, Update paints the border from them and
 * then lowers the level, until a last pass clears the border and stops.
 */
#include "src/battle/presentation/CameraBlurBorderScript.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/DictionaryReaders.h"

void CameraBlurBorderScript::ApplyBorderBlur(float amount, engine::Color color) {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (engine::SpriteRenderer* border = borderBlur.Get(); border && camera) {
        // Half the view in each direction: the picture is two units a side.
        const float height = camera->orthographicSize;
        border->transform().SetLocalScale({camera->Aspect() * height, height, 1});
    }
    currBlurColor = color;
    isCameraBlur = true;
    blurLevel = float(ZVTool::Clamp(blurLevel + amount, 0, 1));
}

void CameraBlurBorderScript::Update() {
    if (!isCameraBlur) return;
    // Painting comes before the decay: a level of 1 shows alpha 1 first, then 0.985 squared, about
    // 0.97.
    if (blurLevel >= 0) {
        PaintBorder(currBlurColor.WithAlpha(blurLevel * blurLevel));
        blurLevel -= blurDecay;
        return;
    }
    // Reached once the level has dropped below 0; without this clear the last faint tint would
    // stay.
    blurLevel = 0;
    PaintBorder(engine::Color::Clear());
    isCameraBlur = false;
}

void CameraBlurBorderScript::PaintBorder(engine::Color color) {
    if (engine::SpriteRenderer* border = borderBlur.Get()) border->color = color;
}

#pragma once
// A headless engine with a UI camera and a canvas of 540 x 960 reference pixels on a
// 540 x 960 screen, so one canvas unit is one screen pixel (96 pixels per world unit).

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

class UiScene : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::UISystem& ui = engine.ui();
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;

    void SetUp() override {
        engine::GameObject* eye = engine::GameObject::Create("UICamera");
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {540, 960};
        canvas->Fit();
    }

    /// A child rectangle pinned at the parent's centre.
    engine::RectTransform& Box(const std::string& name, engine::Vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, &(parent ? parent : &canvas->gameObject())->transform());
        engine::RectTransform& rect = engine::RectTransform::On(*object);
        rect.SetSizeDelta(size);
        return rect;
    }

    /// One frame of the engine, whose loop routes the taps and lays the UI out.
    void Frame() { engine.Step(); }

    /// Canvas units (pixels, centre origin) to screen pixels (lower-left origin).
    static engine::Vec2 Screen(engine::Vec2 canvasPoint) { return canvasPoint + engine::Vec2{270, 480}; }

    void Tap(engine::Vec2 down, engine::Vec2 up) {
        engine.input().InjectTouch(0, engine::TouchPhase::Began, Screen(down));
        Frame();
        if (!(up == down)) {
            engine.input().InjectTouch(0, engine::TouchPhase::Moved, Screen(up));
            Frame();
        }
        engine.input().InjectTouch(0, engine::TouchPhase::Ended, Screen(up));
        Frame();
    }
};

}  // namespace uitest

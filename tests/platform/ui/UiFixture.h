#pragma once
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

// A scene with one canvas on a 1080 x 1920 viewport (one canvas unit per pixel), a UI
// system and an input fed by the helpers below, each helper one whole frame.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        input.SetViewportSize({1080, 1920});
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    // An object whose centre sits at `centre` from its parent's bottom-left corner.
    engine::GameObject& Box(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject& o = (parent ? *parent : *canvasObject).CreateChild(name);
        auto& rt = engine::RectTransform::Of(o);
        rt.SetAnchors({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return o;
    }
    // A box with a plain image, so pointer rays stop on it.
    engine::GameObject& Panel(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& o = Box(name, centre, size, parent);
        o.AddComponent<engine::UiImage>();
        return o;
    }

    void Frame(float dt = 1.f / 60) {
        ui.Update(scene, input);
        scene.Step(dt);
        input.EndFrame();
    }
    void Down(engine::Vec2 p) {
        input.PointerDown(p);
        Frame();
    }
    void Move(engine::Vec2 p) {
        input.PointerMove(p);
        Frame();
    }
    void Up(engine::Vec2 p) {
        input.PointerUp(p);
        Frame();
    }
    void Tap(engine::Vec2 p) {
        Down(p);
        Up(p);
    }
    engine::Graphic* HitAt(engine::Vec2 p) { return ui.Raycast(scene, p, input.viewportSize()); }

    engine::Scene scene;
    engine::Input input;
    engine::UiSystem ui;
    engine::GameObject* canvasObject;
    engine::Canvas* canvas;
};

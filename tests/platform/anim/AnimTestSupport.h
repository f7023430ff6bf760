#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/IAnimatedColor.h"
#include "platform/core/Scene.h"

// A coloured thing the animator can drive.
struct Tint : engine::Component, engine::IAnimatedColor {
    engine::Color color = engine::Color::White();
    engine::Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(engine::Color c) override { color = c; }
};

// Records every event it is offered, with the animator's play position at that moment.
struct EventLog : engine::Component, engine::AnimationEventReceiver {
    std::vector<std::string> names;
    std::vector<double> at;
    std::function<void(std::string_view)> onEvent;
    bool OnAnimationEvent(std::string_view name) override {
        names.emplace_back(name);
        at.push_back(gameObject().GetComponent<engine::Animator>()->stateTime());
        if (onEvent) onEvent(name);
        return true;
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// One object "Hero" with a child "Body" (tinted), an animator and an event log.
class AnimatorFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::AnimationLibrary library;
    engine::GameObject& hero = scene.CreateObject("Hero");
    engine::GameObject& body = hero.CreateChild("Body");
    Tint& tint = body.AddComponent<Tint>();
    engine::Animator& animator = hero.AddComponent<engine::Animator>();
    EventLog& events = hero.AddComponent<EventLog>();

    // Loads `json` (a library file) and gives the animator its controller `name`.
    void Use(const std::string& json, const std::string& name) {
        std::string error;
        ASSERT_TRUE(library.Load(nlohmann::json::parse(json), "test", error)) << error;
        ASSERT_NE(library.Controller(name), nullptr);
        animator.SetController(library.Controller(name));
    }
    // Frame times of 1/8 s and its multiples are exact in binary, so positions compare exactly;
    // the scene clamps a frame to 1/3 s.
    void Frame(float seconds) { scene.Step(seconds); }
    float X() const { return hero.transform().localPosition.x; }
};

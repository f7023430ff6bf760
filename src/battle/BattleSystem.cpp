#include "battle/BattleSystem.h"

#include <algorithm>

#include "battle/BattleLayers.h"
#include "battle/Characater.h"
#include "frame/GameManager.h"
#include "platform/core/Scene.h"

BattleSystem& BattleSystem::Of(engine::Scene& scene) {
    struct Slot {
        BattleSystem system;
        bool hooked = false;
    };
    Slot& slot = scene.Statics<Slot>();
    if (!slot.hooked) {
        slot.hooked = true;
        BattleLayers::Apply(scene);
        BattleSystem* system = &slot.system;
        // The statics live as long as the scene, and so does its list of fixed-step systems.
        scene.AddFixedStepSystem([system] { system->Step(engine::Time::FixedDeltaTime, GameManager::playing()); });
    }
    return slot.system;
}

void BattleSystem::Add(Characater& character) {
    character.stepSlot_ = characters_.size();
    character.stepping_ = true;
    characters_.push_back(&character);
    ++live_;
}

void BattleSystem::Remove(Characater& character) {
    if (!character.stepping_) return;
    character.stepping_ = false;
    characters_[character.stepSlot_] = nullptr;
    --live_;
    holes_ = true;  // compacted once per step, so a wave hiding many bodies stays linear
}

void BattleSystem::Step(float fixedStep, bool playing) {
    if (holes_) Compact();
    // Born during the walk: stepped from the next step on.
    const size_t count = characters_.size();
    for (size_t i = 0; i < count; ++i)
        if (Characater* c = characters_[i]) c->Step(fixedStep, playing);
    if (holes_) Compact();
}

void BattleSystem::Compact() {
    holes_ = false;
    size_t out = 0;
    for (Characater* c : characters_) {
        if (!c) continue;
        c->stepSlot_ = out;
        characters_[out++] = c;
    }
    characters_.resize(out);
}

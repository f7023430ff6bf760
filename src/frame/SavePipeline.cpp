/*
 * Keeps a scene's save steps and runs them in a fixed order when Save is called. Components
 * register steps with themselves as owner; RunSteps calls those whose owner still lives, and the
 * counters record which phases ran. SaveBlob goes straight to the blob, past the steps.
 */
#include "frame/SavePipeline.h"

#include <algorithm>

#include "core/ISaveBlob.h"
#include "frame/GameStartup.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

SavePipeline& SavePipeline::Of(engine::Scene& scene) { return scene.Statics<SavePipeline>(); }

SavePipeline* SavePipeline::Current() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("SavePipeline: no current scene");
        return nullptr;
    }
    return &Of(*scene);
}

void SavePipeline::AddSettle(engine::Component& owner, std::function<void()> step) {
    settle_.push_back({&owner, std::move(step)});
}

void SavePipeline::AddWrite(engine::Component& owner, std::function<void()> step) {
    write_.push_back({&owner, std::move(step)});
}

void SavePipeline::Remove(const engine::Component& owner) {
    const auto owned = [&owner](const Step& s) { return s.owner.get() == &owner; };
    std::erase_if(settle_, owned);
    std::erase_if(write_, owned);
}

void SavePipeline::RunSteps(std::vector<Step>& steps) {
    std::erase_if(steps, [](const Step& s) { return !s.owner; });
    // A copy: a step may add or remove steps (a credit that builds or frees an object).
    const std::vector<Step> now = steps;
    // The owner is checked again because an earlier step in this pass may have destroyed it. A
    // step removed during the pass still runs from the copy while its owner lives.
    for (const Step& s : now)
        if (s.owner && s.run) s.run();
}

void SavePipeline::Save(engine::Scene& scene, bool quit) {
    ++counts_.saves;
    const GameStartup& startup = scene.Statics<GameStartup>();
    startup.RunAll(&GameStartup::Hooks::settle);
    RunSteps(settle_);
    // A pause at 2.9 seconds only settles and flushes; at 3.0 it writes too.
    const bool write = quit || scene.time().time >= SaveGuardSeconds;
    if (write) {
        ++counts_.writes;
        startup.RunAll(&GameStartup::Hooks::save);
        RunSteps(write_);
        WriteBlob(scene);
    }
    ++counts_.flushes;
    if (flush_) flush_();
    if (write) {
        ++counts_.keeps;
        if (keep_) keep_();
    }
}

void SavePipeline::SaveBlob(engine::Scene& scene) { WriteBlob(scene); }

void SavePipeline::WriteBlob(engine::Scene& scene) {
    // Without a blob service nothing is written and nothing is counted.
    if (auto* blob = scene.Service<Korvel::ISaveBlob>()) {
        ++counts_.blobSaves;
        blob->Save();
    }
}

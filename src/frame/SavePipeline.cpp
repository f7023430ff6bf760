/*
 * Runs a scene's save as settle, write, flush and keep over the registered sections. Save and
 * SavePoint each take one snapshot from Live and hand it to the phases, which check an owner again
 * before calling its step. Save settles at once, while SavePoint puts itself off as long as value
 * is in flight, up to a limit. Moment just counts and raises a flag, which the next write phase
 * lowers.
 */
#include "frame/SavePipeline.h"

#include <algorithm>

#include "core/ISaveBlob.h"
#include "frame/GameStartup.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"

SavePipeline& SavePipeline::Of(engine::Scene& scene) { return scene.Statics<SavePipeline>(); }

SavePipeline* SavePipeline::Current() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("SavePipeline: no current scene");
        return nullptr;
    }
    return &Of(*scene);
}

void SavePipeline::Add(engine::Component& owner, SaveSection section) {
    sections_.push_back({&owner, std::move(section)});
}

void SavePipeline::AddSettle(engine::Component& owner, std::function<void()> step) {
    Add(owner, {.name = "settle", .settle = std::move(step)});
}

void SavePipeline::AddWrite(engine::Component& owner, std::function<void()> step) {
    Add(owner, {.name = "write", .write = [step = std::move(step)](const SaveTargets&) { step(); }});
}

void SavePipeline::Remove(const engine::Component& owner) {
    std::erase_if(sections_, [&owner](const Entry& e) { return e.owner.get() == &owner; });
}

void SavePipeline::Moment(SaveMoment moment) {
    ++counts_.moments[static_cast<size_t>(moment)];
    // Stays raised through a save that the guard kept from writing, since Write is what lowers it.
    momentAsked_ = true;
}

void SavePipeline::Ask(SaveMoment moment) {
    if (engine::Scene* scene = engine::Scene::Current()) Of(*scene).Moment(moment);
}

std::vector<SavePipeline::Entry> SavePipeline::Live() {
    std::erase_if(sections_, [](const Entry& e) { return !e.owner; });
    // A copy: a step may add or remove sections (a credit that builds or frees an object).
    return sections_;
}

void SavePipeline::Settle(engine::Scene& scene, const std::vector<Entry>& now) {
    scene.Statics<GameStartup>().RunAll(&GameStartup::Hooks::settle);
    // The owner is tested again because an earlier step may have destroyed it since Live made the
    // copy.
    for (const Entry& e : now)
        if (e.owner && e.section.settle) e.section.settle();
}

void SavePipeline::Write(engine::Scene& scene, const std::vector<Entry>& now, bool blobAlways) {
    ++counts_.writes;
    // Lowered before the steps run, so a moment raised by one of them still asks for another save
    // point.
    momentAsked_ = false;
    scene.Statics<GameStartup>().RunAll(&GameStartup::Hooks::save);
    const SaveTargets targets{scene.Service<engine::PlainStore>(), scene.Service<engine::SecureStore>(),
                              scene.Service<Korvel::ISaveBlob>()};
    for (const Entry& e : now)
        if (e.owner && e.section.write) e.section.write(targets);
    // Comes last so that HasChanges sees what the steps above have just put into the blob.
    WriteBlob(scene, blobAlways);
}

void SavePipeline::FlushAndKeep(bool wrote) {
    ++counts_.flushes;
    // Runs even when the guard skipped the write phase; the keep step below does not.
    if (flush_) flush_();
    if (wrote) {
        ++counts_.keeps;
        if (keep_) keep_();
    }
}

void SavePipeline::Save(engine::Scene& scene, bool quit) {
    ++counts_.saves;
    const std::vector<Entry> now = Live();
    Settle(scene, now);
    const bool write = quit || scene.time().time >= SaveGuardSeconds;
    if (write) Write(scene, now, true);
    FlushAndKeep(write);
}

bool SavePipeline::SavePoint(engine::Scene& scene, double realSeconds) {
    if (scene.time().time < SaveGuardSeconds) return true;
    const std::vector<Entry> now = Live();
    const bool inFlight = std::any_of(now.begin(), now.end(), [](const Entry& e) {
        return e.owner && e.section.inFlight && e.section.inFlight();
    });
    if (inFlight) {
        if (waitingSince_ < 0) waitingSince_ = realSeconds;
        // With value in flight from 10.0 on, calls at 10.0 and 10.6 return false, and a call at
        // 11.0 settles and writes.
        if (realSeconds - waitingSince_ < MaxInFlightWaitSeconds) return false;
        Settle(scene, now);
    }
    // Negative means no wait is running, so the next value in flight gets the full wait.
    waitingSince_ = -1;
    ++counts_.savePoints;
    Write(scene, now, false);
    FlushAndKeep(true);
    return true;
}

void SavePipeline::SaveBlob(engine::Scene& scene) {
    WriteBlob(scene, true);
}

void SavePipeline::WriteBlob(engine::Scene& scene, bool always) {
    auto* blob = scene.Service<Korvel::ISaveBlob>();
    if (!blob || (!always && !blob->HasChanges())) return;
    ++counts_.blobSaves;
    blob->Save();
}

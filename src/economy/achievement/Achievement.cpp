/*
 * Holds the scene's achievements, passes reported progress to the entry of the reported kind and
 * moves the entries to and from the save blob. Awake loads before it registers the save writer, so
 * a pipeline write finds loaded progress. A claim comes in from a row, is paid by that row's entry
 * and ends with a redraw of the row.
 */
#include "economy/achievement/Achievement.h"

#include "core/ISaveBlob.h"
#include "economy/achievement/AchievementItemUi.h"
#include "frame/SavePipeline.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Korvel::system::Achievement {

void Achievement::Awake() {
    Load();
    SavePipeline::Of(scene()).Add(*this,
                                  {.name = "achievements", .write = [this](const SaveTargets& targets) {
                                       if (targets.blob) SaveTo(*targets.blob);
                                   }});
}

void Achievement::OnDisable() {
    Save();
}

void Achievement::OnDestroy() {
    // The registered writer captures this, so it has to leave the pipeline before the component is
    // gone.
    SavePipeline::Of(scene()).Remove(*this);
}

void Achievement::Load() {
    // Taken before the blob check, so the count is right even in a scene without a save service.
    countAchivment = static_cast<int>(achivments.size());
    ISaveBlob* blob = scene().Service<ISaveBlob>();
    if (!blob) return;
    for (AchivmentData& data : achivments) data.Load(*blob);
}

AchivmentData* Achievement::Find(SpecialData::Achivment type) {
    for (AchivmentData& data : achivments)
        if (data.kind == type) return &data;
    return nullptr;
}

void Achievement::Use(SpecialData::Achivment type) {
    Use(type, 1);
}

void Achievement::Use(SpecialData::Achivment type, int value) {
    // A kind without an entry is dropped silently.
    if (AchivmentData* data = Find(type)) data->Use(value);
}

void Achievement::GiveReward(AchievementItemUi& row) {
    AchivmentData* data = row.data;
    // A row that was hidden has no data, so a late press claims nothing.
    if (!data || !data->readyReward) return;
    data->GiveReward(scene().Service<ISaveBlob>());
    row.UpdateData();
}

void Achievement::Save() {
    if (ISaveBlob* blob = scene().Service<ISaveBlob>()) SaveTo(*blob);
}

void Achievement::SaveTo(ISaveBlob& blob) const {
    for (const AchivmentData& data : achivments) data.Save(blob);
}

bool Achievement::AnythingReady() const {
    for (const AchivmentData& data : achivments)
        if (data.readyReward) return true;
    return false;
}

void AchivmentTest::Use() {
    engine::Log::Info(std::string("Use Achviement ") + SpecialData::AchivmentEnumName(type) + " => " +
                      std::to_string(count));
    if (Achievement* list = Achievement::Instance()) list->Use(type, count);
}

}  // namespace Korvel::system::Achievement

#include "frame/TutorialManager.h"

#include "core/ISaveBlob.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/Log.h"

void TutorialManager::Init() {
    int saved = 0;
    if (Korvel::ISaveBlob* blob = Korvel::ISaveBlob::Current()) saved = blob->GetInt(SaveKey, 0);
    if (saved < 0) {
        // A damaged value would keep every step-aware object in tutorial mode for good.
        engine::Log::Error("TutorialManager: saved step " + std::to_string(saved) + " read as 0");
        saved = 0;
    }
    state = static_cast<Step>(saved);
    updateAction.Invoke(state);
}

void TutorialManager::OnEnable() { Init(); }

void TutorialManager::AddAction(const engine::Callback<Step>& listener) {
    updateAction.Add(listener);
    listener(state);
}

void TutorialManager::RemoveAction(const engine::Callback<Step>& listener) { updateAction.Remove(listener); }

void TutorialManager::Next(Step step) {
    if (step != state) return;
    const int n = static_cast<int>(step);
    const std::string name = n < static_cast<int>(tutorials.size()) ? tutorials[size_t(n)].name : "";
    if (auto* analytics = scene().Service<engine::IAnalytics>())
        analytics->DesignEvent("Tutorial:" + std::to_string(n) + "_" + name);
    // A step at or past the last (a saved step beyond a shortened list) is the end too.
    if (n + 1 >= static_cast<int>(tutorials.size())) {
        engine::Log::Info("Edn Tutorial");
    } else {
        state = static_cast<Step>(n + 1);
        updateAction.Invoke(state);
    }
    if (Korvel::ISaveBlob* blob = Korvel::ISaveBlob::Current()) blob->SetInt(SaveKey, static_cast<int>(state));
}

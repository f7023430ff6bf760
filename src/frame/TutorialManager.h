#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/SpecialData.h"
#include "platform/core/Event.h"

/// The tutorial's current step, saved in the save blob under "Tutorial", and the
/// listeners (TutorialControllers) told every step.
class TutorialManager : public Korvel::Helper::Singleton::Singleton<TutorialManager> {
public:
    using Step = Korvel::SpecialData::Tutorial;
    struct Item {
        std::string name;
    };
    static constexpr const char* SaveKey = "Tutorial";

    Step state = Step::Click;
    /// One entry per step; its length is the number of steps.
    std::vector<Item> tutorials;
    engine::Event<Step> updateAction;

    /// Reads the saved step (default 0) and tells every listener.
    void Init();
    /// Adds a listener and tells it the current step at once.
    void AddAction(const engine::Callback<Step>& listener);
    void RemoveAction(const engine::Callback<Step>& listener);
    /// Completes `step` when it is the current one: reports it to analytics as
    /// "Tutorial:<n>_<name>", moves to the next step (the last one stays, logging
    /// "Edn Tutorial") and saves. Any other step is ignored.
    void Next(Step step);

    void OnEnable() override;
};

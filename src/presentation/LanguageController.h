#pragma once
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "core/Singleton.h"
#include "core/SpecialData.h"
#include "presentation/LanguageIds.h"
#include "presentation/LanguageMainData.h"

/// The texts, font and font materials of the current language, by text id
/// (category * 1000 + position; any enumeration of Korvel::SpecialData::Language).
///
/// An id outside the table (a position beyond its category's words, an unknown category,
/// a negative id) reads as the empty text and logs one error per id; a saved language
/// index outside `datas` falls back to the first language with an error logged. Nothing
/// here throws or crashes on a bad id.
class LanguageController : public Korvel::Helper::Singleton::Singleton<LanguageController> {
public:
    explicit LanguageController(std::shared_ptr<LanguageMainData> mainData = nullptr)
        : data(std::move(mainData)) {}

    /// The text tables; shared so that SetString's changes outlive a scene.
    std::shared_ptr<LanguageMainData> data;

    void Awake() override;
    void OnEnable() override;

    /// The id's text with every "_" shown as a space; empty (error logged) for an unknown id.
    std::string GetString(int id);
    template <class Id>
    requires std::is_enum_v<Id> std::string GetString(Id id) { return GetString(static_cast<int>(id)); }
    /// Replaces the id's text in the loaded table only (nothing is saved, no "_" replaced).
    void SetString(int id, std::string value);
    template <class Id>
    requires std::is_enum_v<Id>
    void SetString(Id id, std::string value) { SetString(static_cast<int>(id), std::move(value)); }
    /// The current language's font (the argument is not used).
    engine::FontId GetFont(int id = 0) const;
    /// The current language's material of a slot; the plain look (error logged) for an
    /// unknown slot.
    FontMaterial GetMaterial(Korvel::SpecialData::MaterialLanguage slot) const;

    /// The language in use: datas[the saved "Language" index]; null without any language.
    const LanguageData* Current() const { return CurrentData(); }
    int CurrentIndex() const { return current_; }

private:
    void ReadIndex();
    LanguageData* CurrentData() const;
    Korvel::system::Language::Data* Find(int id);

    int current_ = 0;
    std::set<int> reported_;  // ids already logged as missing
};

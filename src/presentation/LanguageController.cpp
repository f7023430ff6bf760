/*
 * Serves texts, font and materials from shared tables, for the language whose index was last read
 * from the saved value. Awake and OnEnable refresh that index, and lookups then reach the language
 * through CurrentData. Reading and replacing a text both go through Find, which splits an id into
 * category and position.
 */
#include "presentation/LanguageController.h"

#include <algorithm>

#include "platform/core/Log.h"

void LanguageController::Awake() {
    ReadIndex();
}

void LanguageController::OnEnable() {
    ReadIndex();
}

void LanguageController::ReadIndex() {
    // Set before the checks, so both error paths leave the first language selected.
    current_ = 0;
    if (!data) {
        engine::Log::Error("Language: no text tables");
        return;
    }
    data->index.Init("Language");
    const int index = data->index.GetInt();
    if (index >= 0 && index < static_cast<int>(data->datas.size())) {
        current_ = index;
        return;
    }
    engine::Log::Error("Language: saved language " + std::to_string(index) + " is not one of the " +
                       std::to_string(data->datas.size()) + " languages; using the first");
}

LanguageData* LanguageController::CurrentData() const {
    if (!data || data->datas.empty()) return nullptr;
    // The clamp keeps the access in range if datas has shrunk since the index was read; the empty
    // check above stops size() - 1 from wrapping around.
    return &data->datas[std::min<size_t>(current_, data->datas.size() - 1)];
}

Korvel::system::Language::Data* LanguageController::Find(int id) {
    namespace Language = Korvel::SpecialData::Language;
    // At 1000 ids per category, id 2005 is category 2, position 5.
    const int category = id / Language::IdsPerCategory;
    const int item = id % Language::IdsPerCategory;
    if (data) {
        data->value = id;
        data->indexCategory = category;
        data->indexItem = item;
    }
    LanguageData* language = CurrentData();
    // The id itself is tested because division rounds toward zero: -1 gives category 0 and item
    // -1, which would pass both upper bounds and index before the first word.
    if (language && id >= 0 && category < static_cast<int>(language->categories.size())) {
        auto& words = language->categories[category].words;
        if (item < static_cast<int>(words.size())) return &words[item];
    }
    if (reported_.insert(id).second) engine::Log::Error("Language: no text for id " + std::to_string(id));
    return nullptr;
}

std::string LanguageController::GetString(int id) {
    const auto* word = Find(id);
    if (!word) return {};
    std::string text = word->value;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

void LanguageController::SetString(int id, std::string value) {
    if (auto* word = Find(id)) word->value = std::move(value);
}

engine::FontId LanguageController::GetFont(int /*id*/) const {
    const LanguageData* language = Current();
    return language ? language->font : engine::kNoFont;
}

FontMaterial LanguageController::GetMaterial(Korvel::SpecialData::MaterialLanguage slot) const {
    const LanguageData* language = Current();
    const int i = static_cast<int>(slot);
    if (language && i >= 0 && i < static_cast<int>(language->materials.size()))
        return language->materials[i].material;
    engine::Log::Error("Language: no material " + std::to_string(i));
    return {};
}

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "forge/catalogue/ItemPart.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"
#include "platform/content/ContentReader.h"

/// The authored equipment content, owned in one place so that the references between its
/// assets (level -> era -> category -> part -> gun) stay valid for its whole life. It is
/// neither copied nor moved; items made from it point into it and must not outlive it.
class EquipmentCatalogue {
public:
    /// The content files, by asset kind (each `<name>.json` under the data folder).
    static constexpr const char* GunsFile = "GunTemplates";
    static constexpr const char* PartsFile = "ItemParts";
    static constexpr const char* CategoriesFile = "ItemCategories";
    static constexpr const char* ErasFile = "Eras";
    static constexpr const char* LevelsFile = "ForgeLevels";

    /// The five files' JSON, for reading content that is already in memory.
    struct Files {
        engine::Json guns, parts, categories, eras, levels;
    };

    EquipmentCatalogue() = default;
    EquipmentCatalogue(const EquipmentCatalogue&) = delete;
    EquipmentCatalogue& operator=(const EquipmentCatalogue&) = delete;

    /// Reads and checks the five files. Every problem is recorded in `reader` with its
    /// file, place and reason; null when there was any.
    static std::unique_ptr<EquipmentCatalogue> Load(engine::ContentReader& reader);
    /// The same checks on JSON already read.
    static std::unique_ptr<EquipmentCatalogue> Read(const Files& files, engine::ContentReader& reader);

    /// Binds the saved counters (LastLvl of each category, indexPrice of each forge level)
    /// to the tamper-resistant store and reads them.
    void AttachStore(engine::SecureStore* store);

    /// The forge levels in order (index 0 = first level).
    std::vector<ProbilityData>& probilities() { return levels_; }
    /// All eras, entry i being Stage i.
    std::vector<LevelItemData>& allStage() { return eras_; }
    const std::vector<ItemCategoryData>& categories() const { return categories_; }
    const std::vector<ItemPart>& parts() const { return parts_; }
    const std::vector<GunTemplate>& guns() const { return guns_; }
    /// The era of a stage; null for a value outside the ten.
    LevelItemData* Era(ItemCategoryData::Stage stage);
    const ItemPart* FindPart(const std::string& name) const;
    /// The part names (index into parts()), for content of other files that names a part.
    const engine::ContentNames& partNames() const { return partNames_; }

private:
    class Loader;
    std::vector<GunTemplate> guns_;
    std::vector<ItemPart> parts_;
    std::vector<ItemCategoryData> categories_;
    std::vector<LevelItemData> eras_;
    std::vector<ProbilityData> levels_;
    engine::ContentNames gunNames_{engine::ContentReader::FileName(GunsFile)};
    engine::ContentNames partNames_{engine::ContentReader::FileName(PartsFile)};
};

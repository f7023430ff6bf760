#include <gtest/gtest.h>

#include "GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/InventoryJson.h"
#include "forge/craft/SystemCraft.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;

class ForgeSave : public GameFixture {
protected:
    SystemCraft& forge() {
        SystemCraft* found = scene().FindObjectOfType<SystemCraft>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    BigDouble Balance(Kind kind) {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(static_cast<int>(kind));
    }
};

// The forge in the booted game: a new save wears the starting equipment; what is forged,
// equipped and waiting, and the hammers spent, are all there after a quit and a restart.
TEST_F(ForgeSave, ForgedEquippedAndWaitingItemsSurviveARestart) {
    ASSERT_EQ(forge().playerInventory.size(), 2u);
    EXPECT_EQ(forge().Equipped(LevelItemDataType::Gun)->item->name, "Starter_Gun");
    const BigDouble hammers = Balance(Kind::Potk);
    Seconds(3.5);  // past the start-up guard of the save
    for (int craft = 0; craft < 3; ++craft) {
        forge().Craft();
        Seconds(2.5);
    }
    ASSERT_EQ(forge().cashInventory.size(), 3u);
    forge().Equip();
    const std::string equipped = InventoryJson::Write(forge().playerInventory);
    const std::string waiting = InventoryJson::Write(forge().cashInventory);
    EXPECT_EQ(Balance(Kind::Potk), hammers - BigDouble(3));

    Restart();
    EXPECT_EQ(InventoryJson::Write(forge().playerInventory), equipped);
    EXPECT_EQ(InventoryJson::Write(forge().cashInventory), waiting);
    EXPECT_EQ(Balance(Kind::Potk), hammers - BigDouble(3));
    EXPECT_FALSE(forge().autoCraft->active);
}

}  // namespace

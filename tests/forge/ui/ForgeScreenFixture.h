#pragma once
// The forge screens over the forge test device (tests/forge/craft): the screens built as
// the game builds them (page content and dialog layer) and bound to its forge.
#include <gtest/gtest.h>

#include <string>

#include "forge/craft/ForgeFixture.h"
#include "forge/ui/SystemCraftUi.h"
#include "frame/GameStartup.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace forge_ui_test {

using forge_test::Item;
using forge_test::Kind;
using forge_test::Stage;
using forge_test::Type;

class ForgeScreenFixture : public forge_test::ForgeFixture {
protected:
    void SetUp() override {
        ForgeFixture::SetUp();
        // Arrows told apart by name (no atlas here).
        Config& config = scene->Statics<GameStartup>().config;
        config.arrowUp.name = "arrow_up";
        config.arrowDown.name = "arrow_down";
        config.trueColor = kit.theme().Color("good");
        config.falseColor = kit.theme().Color("bad");
        canvas = scene->FindObject("Canvas");
        ASSERT_TRUE(canvas);
        {
            auto scope = scene->Construct();
            const UiTheme& theme = kit.theme();
            engine::GameObject& page =
                kit.MakeRect(*canvas, "ForgePage", {theme.Size("referenceWidth"), theme.Size("forgeHeight")});
            engine::GameObject& dialogs = kit.MakeRect(*canvas, "ForgeDialogs", {0, 0});
            UiKit::Fill(dialogs);
            screen = &SystemCraftUi::Build(page, dialogs, kit);
        }
        scene->Step(0);
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        EXPECT_TRUE(object) << path;
        return object ? *object : *canvas;
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        EXPECT_TRUE(text) << path;
        return text ? text->text() : std::string();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        EXPECT_TRUE(object) << path;
        return object && object->activeInHierarchy();
    }
    /// Presses a button as a tap would: only one on screen and usable.
    void Press(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        ASSERT_TRUE(button) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path << " is not on screen";
        ASSERT_TRUE(button->IsInteractable()) << path << " is not usable";
        button->onClick.Invoke();
    }

    engine::GameObject* canvas = nullptr;
    SystemCraftUi* screen = nullptr;
};

}  // namespace forge_ui_test

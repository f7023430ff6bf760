#include "frame/MainMenu.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/LanguageShower.h"

namespace {

using Korvel::SpecialData::Language::Default;

constexpr float kPowerBarHeight = 170;  // above the footer

// A footer button: the icon above, the page name below. The current page's button is not
// interactable; it shows at full colour while the others are muted, so it reads as the
// selected tab instead of a disabled one.
engine::Button& FooterButton(engine::GameObject& footer, const UiKit& kit, const char* name, const char* icon,
                             Default text, float x, engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    const float spacing = theme.Size("spacing");
    engine::Button& button = kit.MakeButton(footer, name, "", theme.Color("button"), size, icon);
    button.colors.normal = {0.72f, 0.72f, 0.72f, 1};
    button.colors.pressed = {0.58f, 0.58f, 0.58f, 1};
    button.colors.disabled = engine::Color::White();
    const float iconSize = theme.Size("iconMedium");
    if (engine::GameObject* image = button.gameObject().Find("Icon"))
        UiKit::Place(*image, {0.5f, 1}, {0.5f, 1}, {0, -spacing / 2}, {iconSize, iconSize});
    const engine::Vec2 textSize{size.x - spacing / 2, size.y - iconSize - spacing};
    engine::Text& label = kit.MakeLabel(button.gameObject(), "Text", "", theme.Size("textNormal"), theme.Color("text"),
                                        textSize, engine::HAlign::Center, true, true);
    UiKit::Place(label.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, spacing / 4}, textSize);
    Localise(label, text);
    // Outlined, so the name reads on the button's colour.
    label.gameObject().GetComponent<LanguageShower>()->material = Korvel::SpecialData::MaterialLanguage::OutLineBlack_Shadow;
    UiKit::Place(button.gameObject(), {1, 0.5f}, {1, 0.5f}, {x, 0}, size);
    return button;
}

}  // namespace

MainMenu& MainMenu::Build(engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float headerHeight = theme.Size("headerHeight");
    const float currencyRow = theme.Size("currencyRowHeight");
    const float titleRow = headerHeight - currencyRow;
    const float footerHeight = theme.Size("footerHeight");
    const float referenceWidth = theme.Size("referenceWidth");

    engine::GameObject& root = kit.MakeRect(canvas, "MainMenu", {0, 0});
    UiKit::Fill(root);
    MainMenu& menu = root.AddComponent<MainMenu>();

    // The page area between header and footer; the pages put their screens here.
    engine::GameObject& main = kit.MakeRect(root, "Main", {0, 0});
    UiKit::Fill(main, 0, footerHeight, 0, headerHeight);

    engine::GameObject& power = kit.MakeRect(root, "PowerUpHud", {0, 0});
    UiKit::Place(power, {0.5f, 0}, {0.5f, 0}, {0, footerHeight}, {referenceWidth, kPowerBarHeight});

    // Header: the currency bar across the top, the title and the settings button below.
    auto& header = kit.MakeFill(root, "Header", theme.Color("header"), {0, 0});
    UiKit::Place(header.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {referenceWidth, headerHeight});
    engine::GameObject& currencies = kit.MakeRect(header.gameObject(), "Currencies", {0, 0});
    UiKit::Place(currencies, {0.5f, 1}, {0.5f, 1}, {0, 0}, {referenceWidth - 2 * pad, currencyRow});
    // Until the battle names itself the game sets the current stage's name here.
    const engine::Vec2 titleSize{referenceWidth - 2 * (theme.Size("buttonHeight") + 2 * pad), titleRow};
    engine::Text& title = kit.MakeLabel(header.gameObject(), "Title", "", theme.Size("textTitle"), theme.Color("accent"),
                                        titleSize, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, titleSize);
    const float settingSize = titleRow - spacing;
    engine::Button& setting = kit.MakeButton(header.gameObject(), "Setting", "", theme.Color("buttonBlue"),
                                             {settingSize, settingSize}, "settings");
    UiKit::Place(setting.gameObject(), {0, 0}, {0, 0}, {pad, spacing / 2}, {settingSize, settingSize});

    // Footer: five page buttons, the main page on the right where a right-to-left reader starts.
    auto& footer = kit.MakeFill(root, "Footer", theme.Color("footer"), {0, 0});
    UiKit::Place(footer.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {referenceWidth, footerHeight});
    const engine::Vec2 buttonSize{(referenceWidth - 2 * pad - 4 * spacing) / 5, footerHeight - 2 * spacing};
    const float step = buttonSize.x + spacing;
    engine::GameObject& bar = footer.gameObject();
    menu.mainMenu_btn = FooterButton(bar, kit, "MainMenu", "forge", Default::Mainmenu, -pad, buttonSize);
    menu.card_btn = FooterButton(bar, kit, "Card", "card", Default::Cards, -pad - step, buttonSize);
    menu.upgrade_btn = FooterButton(bar, kit, "Upgrade", "map", Default::Upgrades, -pad - 2 * step, buttonSize);
    menu.shop_btn = FooterButton(bar, kit, "Shop", "shop", Default::Shop, -pad - 3 * step, buttonSize);
    menu.merge_btn = FooterButton(bar, kit, "Merge", "upgrade", Default::Evolution, -pad - 4 * step, buttonSize);
    // Locked until the merge feature opens it.
    const float lockSize = theme.Size("iconSmall");
    engine::UiImage& lock = kit.MakeIcon(menu.merge_btn->gameObject(), "Lock", "lock", {lockSize, lockSize});
    lock.raycastTarget = false;
    UiKit::Place(lock.gameObject(), {0, 1}, {0, 1}, {lockSize / 2, -lockSize / 2}, {lockSize, lockSize});
    menu.mergeLock_obj = lock.gameObject();

    // In the footer's place while an event battle runs: the way out of it.
    auto& cancelling = kit.MakePanel(root, "CancellingPanel", theme.Color("panel"), {0, 0});
    UiKit::Place(cancelling.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {referenceWidth, footerHeight});
    const engine::Vec2 cancelSize{480, theme.Size("buttonHeight")};
    engine::Button& cancel = kit.MakeButton(cancelling.gameObject(), "Cancel", "انصراف از نبرد",
                                            theme.Color("buttonRed"), cancelSize, "close", theme.Size("textNormal"));
    UiKit::Place(cancel.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cancelSize);
    cancelling.gameObject().SetActive(false);

    menu.header = header.gameObject();
    menu.main = main;
    menu.footer = footer.gameObject();
    menu.title_txt = title;
    menu._currencies_obj = currencies;
    menu.setting_btn = setting;
    menu._cancellingPanel = cancelling.gameObject();
    menu._cancelEvent_btn = cancel;
    menu._powerUpHud = power;
    return menu;
}

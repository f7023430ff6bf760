#include <algorithm>

#include "frame/MainMenu.h"
#include "frame/PageFrame.h"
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

// A page button: the icon above, the page name below. The current page's button is not
// interactable; it shows at full colour while the others are muted, so it reads as the
// selected tab instead of a disabled one.
engine::Button& MakePageButton(engine::GameObject& parent, const UiKit& kit, const char* name,
                               const char* icon, Default text, engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    const float spacing = theme.Size("spacing");
    engine::Button& button = kit.MakeButton(parent, name, "", theme.Color("button"), size, icon);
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
    label.gameObject().GetComponent<LanguageShower>()->material =
        Korvel::SpecialData::MaterialLanguage::OutLineBlack_Shadow;
    return button;
}

// Where the footer's `index`-th button goes: rows of FooterPerRow from the right, where a
// right-to-left reader starts, the first row at the bottom under the thumb.
engine::Vec2 FooterSlot(int index, engine::Vec2 size, float pad, float spacing, float rowHeight) {
    const int column = index % MainMenu::FooterPerRow, row = index / MainMenu::FooterPerRow;
    return {-pad - column * (size.x + spacing), rowHeight * (float(row) + 0.5f)};
}

}  // namespace

MainMenu& MainMenu::Build(engine::GameObject& canvas, const UiKit& kit, std::span<const PageInfo> pages) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float headerHeight = theme.Size("headerHeight");
    const float currencyRow = theme.Size("currencyRowHeight");
    const float titleRow = headerHeight - currencyRow;
    const float rowHeight = theme.Size("footerHeight");
    const float referenceWidth = theme.Size("referenceWidth");
    // The merge button closes the footer after the pages' buttons.
    const auto footerButtons =
        int(std::count_if(pages.begin(), pages.end(),
                          [](const PageInfo& p) { return p.entry == PageEntry::Footer; })) +
        1;
    const int footerRows = (footerButtons + FooterPerRow - 1) / FooterPerRow;
    const float footerHeight = rowHeight * float(footerRows);

    engine::GameObject& root = kit.MakeRect(canvas, "MainMenu", {0, 0});
    UiKit::Fill(root);
    MainMenu& menu = root.AddComponent<MainMenu>();

    // The page area between header and footer; the pages put their screens here.
    engine::GameObject& main = kit.MakeRect(root, "Main", {0, 0});
    UiKit::Fill(main, 0, footerHeight, 0, headerHeight);
    for (const PageInfo& page : pages)
        if (page.panel != PagePanel::None) PageFrame::Build(main, kit, page);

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

    // Footer: the page buttons in rows, then the merge button.
    auto& footer = kit.MakeFill(root, "Footer", theme.Color("footer"), {0, 0});
    UiKit::Place(footer.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {referenceWidth, footerHeight});
    const engine::Vec2 buttonSize{(referenceWidth - 2 * pad - (FooterPerRow - 1) * spacing) / FooterPerRow,
                                  rowHeight - 2 * spacing};
    // The rail: a column of square page buttons at the left of the main page, under the header.
    engine::GameObject& rail = kit.MakeRect(root, "Rail", {0, 0});
    const engine::Vec2 railSize{buttonSize.y, buttonSize.y};
    int footerIndex = 0, railIndex = 0;
    for (const PageInfo& page : pages) {
        if (page.entry == PageEntry::None) continue;
        const bool inFooter = page.entry == PageEntry::Footer;
        engine::Button& button = MakePageButton(inFooter ? footer.gameObject() : rail, kit, page.name,
                                                page.icon, page.title, inFooter ? buttonSize : railSize);
        if (inFooter)
            UiKit::Place(button.gameObject(), {1, 0}, {1, 0.5f},
                         FooterSlot(footerIndex++, buttonSize, pad, spacing, rowHeight), buttonSize);
        else
            UiKit::Place(button.gameObject(), {0, 1}, {0, 1},
                         {0, -float(railIndex++) * (railSize.y + spacing)}, railSize);
        menu.pageButtons.push_back({page.state, page.lock, &button});
    }
    UiKit::Place(rail, {0, 1}, {0, 1}, {pad, -headerHeight - pad},
                 {railSize.x, std::max(0.f, float(railIndex) * (railSize.y + spacing) - spacing)});
    engine::Button& merge =
        MakePageButton(footer.gameObject(), kit, "Merge", "upgrade", Default::Evolution, buttonSize);
    UiKit::Place(merge.gameObject(), {1, 0}, {1, 0.5f},
                 FooterSlot(footerIndex, buttonSize, pad, spacing, rowHeight), buttonSize);
    menu.merge_btn = merge;
    // Locked until the merge feature opens it.
    const float lockSize = theme.Size("iconSmall");
    engine::UiImage& lock = kit.MakeIcon(merge.gameObject(), "Lock", "lock", {lockSize, lockSize});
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
    menu.rail = rail;
    menu.title_txt = title;
    menu._currencies_obj = currencies;
    menu.setting_btn = setting;
    menu._cancellingPanel = cancelling.gameObject();
    menu._cancelEvent_btn = cancel;
    menu._powerUpHud = power;
    return menu;
}

/*
 * Builds the battle HUD and keeps it in step with the current page. Build creates the objects
 * under an inactive root and stores references to them; Init then wires the three buttons, so it
 * needs those references in place. Page states arrive in UpdateAction, which shows or hides root,
 * while the battle's numbers are written into the labels and the health bar through separate
 * calls. The pause handlers open or close the pause panel and pass the request on through
 * callbacks or to the main menu. The flag showMax ties ShowSpeedMax, Show and LateUpdate together:
 * the speed picture scrolls only while it is set.
 */
#include "frame/HudController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/GameManager.h"
#include "frame/MainMenu.h"
#include "frame/kit/ProgresBar.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

using Korvel::SpecialData::Language::Default;

void HudController::Init() {
    // Build leaves the pause panel active inside the hidden root, so without this the first Show
    // would bring the panel up with the HUD.
    if (pausePanel) pausePanel->SetActive(false);
    SetOnlyClick(pause_btn, engine::Callback<>::Bind(this, &HudController::Pause));
    SetOnlyClick(continue_btn, engine::Callback<>::Bind(this, &HudController::Continue));
    SetOnlyClick(mainMenu_btn, engine::Callback<>::Bind(this, &HudController::MainMenu));
}

void HudController::UpdateAction(State state) {
    const PageInfo& page = PageOf(state);
    // An overlay page lies over another page, so the HUD stays as that page left it, shown or
    // hidden.
    if (page.overlay) return;
    if (page.battleHud)
        Show();
    else
        Hide();
}

// Each Show also resets the speed picture, so ShowSpeedMax has to be called after the page change
// that shows the HUD. The scroll offset is kept, and the picture later moves on from where it
// stopped.
void HudController::Show() {
    if (root) root->SetActive(true);
    if (speedMax_img) speedMax_img->SetEnabled(false);
    showMax = false;
}

void HudController::Hide() {
    if (root) root->SetActive(false);
}

void HudController::Pause() {
    // The callback and the panel do not depend on each other: with pauseGame unset the panel still
    // opens.
    if (pauseGame) pauseGame();
    if (pausePanel) pausePanel->SetActive(true);
}

void HudController::Continue() {
    if (continueGame) continueGame();
    if (pausePanel) pausePanel->SetActive(false);
}

void HudController::MainMenu() {
    // The panel is a child of root with its own active flag, so hiding the HUD would not clear
    // that flag and the panel would be back at the next Show.
    if (pausePanel) pausePanel->SetActive(false);
    // The leading :: is needed because inside this class the name MainMenu means the method, which
    // hides the type.
    if (::MainMenu* menu = GameManager::mainMenu()) menu->ShowMainMenu();
}

// Works on the absolute value and adds the sign afterwards, so the grouping never has to count a
// minus as a digit. For example -1234.5 becomes 1234.5, rounds to 1235 and comes out as "-1,235".
std::string HudController::GroupedWhole(double value) {
    if (!std::isfinite(value)) return "0";
    // The largest finite double has 309 digits before the point, so the whole number and its
    // terminator fit.
    char digits[400];
    // Halves go away from zero, as the game's other whole-number displays round.
    std::snprintf(digits, sizeof digits, "%.0f", std::round(std::fabs(value)));
    const std::string plain = digits;
    std::string out;
    // The sign depends on the rounded digits too: -0.4 rounds to "0" and is shown without a minus.
    if (value < 0 && plain != "0") out += '-';
    for (size_t i = 0; i < plain.size(); ++i) {
        // A comma goes in wherever the digits still to come make whole groups of three. For
        // "1234567" that is at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; the test on
        // i keeps a comma off the front of "123".
        if (i > 0 && (plain.size() - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return out;
}

void HudController::ShowEnergyEnergy(double value) {
    if (countEnemy_txt) countEnemy_txt->SetText(GroupedWhole(value));
}

void HudController::ShowMoney(const engine::BigDouble& value) {
    if (money_txt) money_txt->SetText(formatCash ? formatCash(value) : value.ToString());
}

void HudController::ShowPlayerEnergy(float value, double number) {
    if (playerEnergy) playerEnergy->ShowJustValue(value, number);
}

void HudController::UpdateShowers() {
    if (updateShowers) updateShowers();
}

void HudController::ShowSpeedMax() {
    // Enabling the picture and setting the flag belong together: the flag alone lets LateUpdate
    // move the rectangle, the picture alone would stand still.
    if (speedMax_img) speedMax_img->SetEnabled(true);
    showMax = true;
}

void HudController::Select(int index) { select.Invoke(index); }

void HudController::LateUpdate() {
    if (!showMax) return;
    // rect is a step added on each call, not a position: with the default x of 0.01 the offset
    // passes through one whole picture in 100 frames.
    textureRect_.x += rect.x;
    textureRect_.y += rect.y;
    textureRect_.width += rect.width;
    textureRect_.height += rect.height;
    // Whole pictures of offset look the same; dropping them keeps the float precise.
    textureRect_.x -= std::floor(textureRect_.x);
    // floor also wraps a negative step the right way: -0.01 minus floor(-0.01), which is -1, gives
    // 0.99. Width and height are not wrapped, since they are the scale of the picture and not its
    // place.
    textureRect_.y -= std::floor(textureRect_.y);
    ApplyTextureRect();
}

void HudController::ApplyTextureRect() {
    // The picture repeats past its edges, so the stripes loop without a seam.
    if (engine::UiImage* image = speedMax_img.get()) image->uvRect = textureRect_;
}

// The HudController sits on "Hud" and everything visible under its child "Root". Most positions
// are derived from the theme's padding and icon size, so a change to one part of the bar usually
// moves its neighbours' sums as well.
HudController& HudController::Build(engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float padding = theme.Size("padding");
    const float text = theme.Size("textNormal");
    const float barHeight = 110;

    engine::GameObject& hudObject = kit.MakeRect(canvas, "Hud", {0, 0});
    UiKit::Fill(hudObject);
    auto& hud = hudObject.AddComponent<HudController>();

    engine::GameObject& rootObject = kit.MakeRect(hudObject, "Root", {0, 0});
    UiKit::Fill(rootObject);
    hud.root = &rootObject;

    // The bar at the foot, where the footer stands on the other pages: counter at the
    // right (where a reader starts), pause at the left.
    engine::UiImage& bar = kit.MakePanel(rootObject, "Bar", theme.Color("shadow"), {0, barHeight});
    auto& barRect = UiKit::Place(bar.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, padding}, {0, barHeight});
    // With the anchors at both ends of the parent, the size delta's x is a difference from the
    // parent's width. At a padding of 20 it is -40, which leaves 20 free on each side at any
    // screen width. It is set after the anchors because Place was given a width of 0 for a single
    // anchor point.
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.SetSizeDelta({-2 * padding, barHeight});

    const float icon = theme.Size("iconSmall");
    engine::UiImage& enemyIcon = kit.MakeIcon(bar.gameObject(), "EnemyIcon", "battle", {icon, icon});
    UiKit::Place(enemyIcon.gameObject(), {1, 0.5f}, {1, 0.5f}, {-padding, 0}, {icon, icon});
    engine::Text& counter = kit.MakeLabel(bar.gameObject(), "EnemyCount", "0", text, theme.Color("text"),
                                          {220, barHeight}, engine::HAlign::Right, true, true);
    // Counted from the right edge: one padding, the icon, one more padding, then the label. Its
    // text is right-aligned, so a growing number extends away from the icon.
    UiKit::Place(counter.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * padding - icon, 0}, {220, barHeight});
    hud.countEnemy_txt = &counter;

    engine::UiImage& coin = kit.MakeIcon(bar.gameObject(), "MoneyIcon", "Coin", {icon, icon});
    UiKit::Place(coin.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 0}, {icon, icon});
    engine::Text& money = kit.MakeLabel(bar.gameObject(), "Money", "0", text, theme.Color("accent"),
                                        {220, barHeight}, engine::HAlign::Right, true, true);
    // The pivot is the label's right edge, placed half a padding left of the coin: 130 is the
    // coin's centre and icon / 2 takes it to the coin's left edge.
    UiKit::Place(money.gameObject(), {0.5f, 0.5f}, {1, 0.5f}, {130 - icon / 2 - padding / 2, 0}, {220, barHeight});
    hud.money_txt = &money;

    // 110 - 16 gives a 94 unit square, and with the x offset of 8 below the button has the same
    // margin of 8 at the left, top and bottom.
    const float pauseSize = barHeight - 16;
    engine::Button& pause = kit.MakeButton(bar.gameObject(), "Pause", "", theme.Color("buttonBlue"),
                                           {pauseSize, pauseSize}, "pause");
    UiKit::Place(pause.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, 0}, {pauseSize, pauseSize});
    hud.pause_btn = &pause;

    engine::UiImage& speed = kit.MakeIcon(bar.gameObject(), "SpeedMax", "speed", {icon * 1.6f, icon});
    // The picture has to fill its whole 1.6 to 1 rectangle, whatever the proportions of the
    // sprite.
    speed.preserveAspect = false;
    UiKit::Place(speed.gameObject(), {0, 0.5f}, {0, 0.5f}, {pauseSize + 3 * padding, 0}, {icon * 1.6f, icon});
    hud.speedMax_img = &speed;

    // The hero's health above the bar: a heart, the fill and its number.
    const float healthHeight = 64;
    engine::UiImage& health = kit.MakePanel(rootObject, "PlayerEnergy", theme.Color("shadow"), {0, healthHeight}, "bar");
    // The height from the foot is the padding under the bar, the bar itself and one padding
    // between the two.
    auto& healthRect = UiKit::Place(health.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 2 * padding + barHeight},
                                    {0, healthHeight});
    healthRect.SetAnchors({0, 0}, {1, 0});
    // 120 narrower than the bar below and centred on it, so each end stands 60 further in.
    healthRect.SetSizeDelta({-2 * padding - 120, healthHeight});
    engine::UiImage& fill = kit.MakeFill(health.gameObject(), "Fill", theme.Color("good"), {0, 0});
    UiKit::Fill(fill.gameObject(), 14, 12, 14, 12);
    fill.type = engine::UiImage::Type::Filled;
    // The bar starts full and stays so until ShowPlayerEnergy gives it a value.
    fill.fill = {engine::FillMethod::Horizontal, 1};
    engine::UiImage& heart = kit.MakeIcon(health.gameObject(), "Heart", "heart", {icon, icon});
    // The heart's centre lies on the bar's left end, so half of it hangs outside the bar.
    UiKit::Place(heart.gameObject(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {icon * 1.2f, icon * 1.2f});
    engine::Text& healthText = kit.MakeLabel(health.gameObject(), "Value", "", theme.Size("textSmall"), theme.Color("text"),
                                             {400, healthHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(healthText.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, healthHeight});
    auto& energy = health.gameObject().AddComponent<ProgresBar>();
    // The bar component draws through these two parts; the HUD itself keeps only the component and
    // never touches the fill or the number directly.
    energy.progesBar = &fill;
    energy.value_txt = &healthText;
    hud.playerEnergy = &energy;

    // The pause panel dims the whole screen, over the menu too; leaving the battle page
    // takes it away with the HUD.
    engine::UiImage& dimmer = kit.MakeFill(rootObject, "PausePanel", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dimmer.gameObject());
    hud.pausePanel = &dimmer.gameObject();
    // Rows from the top with one gap between them: title, continue, back to the menu.
    const float buttonHeight = theme.Size("buttonHeight");
    // The five paddings are one above the title, two between the three rows and two below the
    // last. With a padding of 20 and a button height of 100 the panel is 400 high, the rows start
    // at -20, -140 and -260, and the last ends at -360, leaving 40.
    const engine::Vec2 panelSize{theme.Size("dialogWidth"), 5 * padding + 3 * buttonHeight};
    const float inner = panelSize.x - 2 * padding;
    engine::UiImage& panel = kit.MakePanel(dimmer.gameObject(), "Panel", theme.Color("panel"), panelSize);
    float y = -padding;
    // Places an object at the running y and moves y below it, so the order of the calls is the
    // order of the rows. A further row also needs its height and gap added to panelSize.
    auto row = [&](engine::GameObject& object, engine::Vec2 size) {
        UiKit::Place(object, {0.5f, 1}, {0.5f, 1}, {0, y}, size);
        y -= size.y + padding;
    };
    engine::Text& title = kit.MakeLabel(panel.gameObject(), "Title", "", theme.Size("textTitle"), theme.Color("accent"),
                                        {inner, buttonHeight}, engine::HAlign::Center, true, true);
    row(title.gameObject(), {inner, buttonHeight});
    Localise(title, Default::Pause);

    const engine::Vec2 buttonSize{inner, buttonHeight};
    engine::Button& resume = MakeLocalisedButton(kit, panel.gameObject(), "Continue", Default::Continu,
                                                 theme.Color("buttonGreen"), buttonSize, "play");
    row(resume.gameObject(), buttonSize);
    hud.continue_btn = &resume;

    engine::Button& menu = MakeLocalisedButton(kit, panel.gameObject(), "MainMenu", Default::Mainmenu,
                                               theme.Color("button"), buttonSize, "castle");
    row(menu.gameObject(), buttonSize);
    hud.mainMenu_btn = &menu;

    // Only root is switched off. The object with the component stays active, and the HUD comes up
    // when UpdateAction gets a page with battleHud set.
    rootObject.SetActive(false);
    return hud;
}

/*
 * Draws a selected power's battle button and passes taps to whoever bound it. Build leaves the
 * button hidden, Show binds a power and reveals it, and SetState then updates the bar as the
 * power's cycle advances. The button holds no timer and does not judge whether a tap may fire;
 * PW::Fire decides that.
 */
#include "companions/PowerUpHudItem.h"

#include "companions/PowerUpData.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

void PowerUpHudItem::Start() {
    if (!_click_btn) return;
    _click_btn->onClick.Clear();
    // `_action` is read at the moment of the tap, so Show can bind another power without wiring
    // the button again.
    _click_btn->onClick.Add([self = engine::Ref<PowerUpHudItem>(this)] {
        if (self && self->_action) self->_action();
    });
}

void PowerUpHudItem::Show(const PowerUpData& data, engine::Color color, std::function<void()> action) {
    _action = std::move(action);
    if (back_img) back_img->color = color;
    if (_icon_img)
        if (const UiKit* kit = scene().Service<UiKit>()) _icon_img->SetSprite(kit->SpriteNamed(data.Icon()));
    gameObject().SetActive(true);
    // An empty bar in the cooldown colour is the ready look; it stays until a battle step reports
    // a cooldown or a run.
    SetState(0, false);
}

void PowerUpHudItem::SetState(float value, bool running) {
    if (_progesBar_img) {
        _progesBar_img->SetFillAmount(value);
        _progesBar_img->color = running ? clrRunning : clrColddown;
    }
    // Ready (an empty bar in the cooldown colour) pulses, so a tap is asked for.
    const bool ready = !running && value <= 0;
    // SetState is called on every step of a cooldown or run, so the clip is started only when
    // readiness flips. Going from 0.2 to 0 in cooldown plays "Ready" once, and further calls with
    // 0 leave it running.
    if (ani && ready != ready_) ani->Play(ready ? "Ready" : "Normal");
    ready_ = ready;
}

void PowerUpHudItem::Hide() {
    gameObject().SetActive(false);
}

PowerUpHudItem& PowerUpHudItem::Build(engine::GameObject& parent, const UiKit& kit, const std::string& name,
                                      float size) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, name, {size, size});
    auto& item = root.AddComponent<PowerUpHudItem>();
    engine::Button& button = kit.MakeButton(root, "Button", "", engine::Color::White(), {size, size});
    UiKit::Fill(button.gameObject());
    item._click_btn = &button;
    item.back_img = button.gameObject().GetComponent<engine::UiImage>();
    engine::UiImage& icon = kit.MakeIcon(button.gameObject(), "Icon", "power", {size * 0.7f, size * 0.7f});
    UiKit::Place(icon.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.7f, size * 0.7f});
    item._icon_img = &icon;
    engine::UiImage& bar = kit.MakeIcon(button.gameObject(), "Fill", "circle", {size * 0.92f, size * 0.92f});
    UiKit::Place(bar.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.92f, size * 0.92f});
    bar.type = engine::UiImage::Type::Filled;
    bar.fill.method = engine::FillMethod::Radial360;
    // The bar covers most of the button and lies above it, so it must not catch the taps meant for
    // the button below.
    bar.raycastTarget = false;
    item._progesBar_img = &bar;
    item.clrColddown = theme.Color("powerCooldown");
    item.clrRunning = theme.Color("powerRunning");
    item.ani = &forge_ui::AddAnimator(root, "PowerHud");
    // Stays hidden until the manager assigns a selected power to it through Show.
    root.SetActive(false);
    return item;
}

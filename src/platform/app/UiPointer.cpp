#include "platform/app/UiPointer.h"

#include "platform/app/AppHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::optional<Vec2> UiPointer::ScreenPointOf(const Scene& scene, std::string_view path) {
    GameObject* object = scene.FindObject(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    Canvas* canvas = object->GetComponentInParent<Canvas>();
    RectTransform* rect = object->GetComponent<RectTransform>();
    if (!canvas || !rect) return std::nullopt;
    const Rect r = rect->WorldRect();
    return canvas->CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
}

void UiPointer::TapAt(AppHost& host, Scene& scene, Vec2 screenPoint) {
    host.input().PointerDown(screenPoint);
    host.Frame(scene, AppHost::HeadlessFrameTime);
    host.input().PointerUp(screenPoint);
    host.Frame(scene, AppHost::HeadlessFrameTime);
}

bool UiPointer::Tap(AppHost& host, Scene& scene, std::string_view path) {
    // One frame first, so objects shown by the last press are laid out where they will
    // be drawn before the finger aims at them.
    host.Frame(scene, AppHost::HeadlessFrameTime);
    auto point = ScreenPointOf(scene, path);
    if (!point) return false;
    TapAt(host, scene, *point);
    return true;
}

}  // namespace engine

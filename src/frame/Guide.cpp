#include "frame/Guide.h"

#include "frame/kit/UiKit.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void Guide::Init() {
    if (init) return;
    pool.Init();
    init = true;
}

// Walks both lists of the pool, skipping empty references. Text and point must both match, so the
// same text at another button gets a bubble of its own.
GuideController* Guide::Showing(const std::string& text, engine::Vec3 position) const {
    for (const auto* list : {&pool.Items, &pool.extraItem})
        for (const auto& ref : *list)
            if (GuideController* bubble = ref.get(); bubble && bubble->Shows(text, position)) return bubble;
    return nullptr;
}

void Guide::Show(const std::string& text, engine::Vec3 position) {
    Init();
    // Quick taps on one button restart its bubble.
    GuideController* bubble = Showing(text, position);
    if (!bubble) bubble = pool.EmptyObject();
    if (!bubble) {
        engine::Log::Error("Guide: no bubble to show \"" + text + "\"");
        return;
    }
    // One bubble at a time: a new one takes the place of any still showing, so two never
    // lie over each other.
    for (auto* list : {&pool.Items, &pool.extraItem})
        for (auto& other : *list)
            if (other && other.get() != bubble && other->GetState()) other->Hide();
    bubble->Show(text, position);
}

void Guide::Show(const std::vector<std::string>& texts, engine::Vec3 position) {
    // An empty list has no index to draw, so it has to leave before the random pick.
    if (texts.empty()) {
        engine::Log::Error("Guide: no text to show");
        return;
    }
    Show(texts[size_t(random().Range(0, int(texts.size())))], position);
}

namespace {

engine::GameObject& BuildBubble(engine::Scene& scene, engine::GameObject* parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root =
        parent ? kit.MakeRect(*parent, Guide::BubblePrefab, {0, 0}) : scene.CreateObject(Guide::BubblePrefab);
    // The root has no size because it stands for the point itself; the offsets of arrow and panel
    // are measured from it.
    engine::RectTransform::Of(root).SetSizeDelta({0, 0});

    engine::GameObject& body = kit.MakeRect(root, "Body", {0, 0});
    // The clip fades the body through the group; the bubble never takes a tap.
    auto& group = body.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;

    // A light bubble that stands out from the wooden panels, above the point with its tip
    // reaching down to it: a turned square whose upper half a mask cuts away, so the tip
    // stays a triangle also while the panel fades.
    const engine::Color face = theme.Color("text");
    // Used for the arrow and, through panelGap, for the panel. Both need the same value, or the
    // tip comes apart from the panel.
    const float gap = theme.Size("iconMedium");
    engine::GameObject& arrow = kit.MakeRect(body, "Arrow", {0, 0});
    const float tip = theme.Size("iconSmall");
    engine::GameObject& clip = kit.MakeRect(arrow, "Clip", {0, 0});
    // With gap 40 and tip 20 the clip spans heights 20 to 40. The square is centred on the clip's
    // top edge at 40, and its turned lower corner reaches about 14 below that, to 26. The clip is
    // twice the tip wide, so it leaves the square's side corners whole.
    UiKit::Place(clip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, gap - tip / 2}, {2 * tip, tip});
    clip.AddComponent<engine::RectMask>();
    engine::UiImage& diamond = kit.MakeFill(clip, "Tip", face, {tip, tip});
    diamond.SetSprite(kit.SpriteNamed("white"));
    UiKit::Place(diamond.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, tip / 2}, {tip, tip});
    diamond.transform().localRotation = 45;

    const engine::Vec2 size{620, 130};
    engine::UiImage& panel = kit.MakePanel(body, "Panel", face, size);
    engine::Text& text = kit.MakeLabel(panel.gameObject(), "Text", "", theme.Size("textNormal"), theme.Color("textDark"),
                                       {size.x - 40, size.y - 20}, engine::HAlign::Center, true);

    auto& animator = root.AddComponent<engine::Animator>();
    if (const auto* library = scene.Service<engine::AnimationLibrary>()) {
        if (auto controller = library->Controller("Guide"))
            animator.SetController(controller);
        else
            engine::Log::Error("Guide: no \"Guide\" animation");
    }
    auto& bubble = root.AddComponent<GuideController>();
    bubble.ani = &animator;
    bubble.txt = &text;
    bubble.rect = &engine::RectTransform::Of(root);
    bubble.panel = &engine::RectTransform::Of(panel.gameObject());
    bubble.panelGap = gap;
    return root;
}

}  // namespace

Guide& Guide::Build(engine::GameObject& canvas, const UiKit& kit) {
    engine::Scene& scene = canvas.scene();
    const UiKit* style = &kit;
    // The recipe runs when the scene makes a bubble, so theme sizes, colours and sprites are read
    // then and not during Build.
    scene.RegisterPrefab(BubblePrefab, [style](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        return BuildBubble(s, parent, *style);
    });
    engine::GameObject& object = kit.MakeRect(canvas, TypeName, {0, 0});
    UiKit::Fill(object);
    object.SetAsLastSibling();
    auto& guide = object.AddComponent<Guide>();
    // Set these before the first Show: its Init call runs pool.Init once, and the flag stops later
    // runs.
    guide.pool.parent = &object;
    guide.pool.template_ = BubblePrefab;
    guide.pool.lengthItems = 3;
    return guide;
}

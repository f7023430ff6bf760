/*
 * Copies the compile-time FORGE_VERSION text into whichever labels are set, once, at start; a
 * build without that macro stops with an error.
 */
#include "frame/VersionShowe.h"

#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#ifndef FORGE_VERSION
#error "FORGE_VERSION is set by the module's CMakeLists.txt"
#endif

std::string VersionShowe::Version() { return FORGE_VERSION; }

void VersionShowe::Start() {
    const std::string text = Version();
    if (version_txt) version_txt->SetText(text);
    if (version3d_txt) version3d_txt->SetText(text);
}

VersionShowe& VersionShowe::Build(engine::GameObject& parent, const UiKit& kit) {
    const float fontSize = kit.theme().Size("textSmall");
    // The text is left empty because Start writes it. The width is 0 and the height twice the font
    // size: 24 gives {0, 48}.
    engine::Text& label = kit.MakeLabel(parent, "Version", "", fontSize, kit.theme().Color("textDim"),
                                        {0, 2 * fontSize}, engine::HAlign::Center);
    auto& shower = label.gameObject().AddComponent<VersionShowe>();
    // version3d_txt stays unset here, which Start skips.
    shower.version_txt = label;
    return shower;
}

#pragma once
// Measuring built screens on the reference canvas: placing every rectangle as the UI pass
// does (hidden branches too), and the tests layout checks make of the results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace layout_measure {

inline constexpr float kSlack = 0.5f;  // canvas units of float rounding

/// Every rectangle below `object` placed against its parent's, as each frame's UI pass does
/// for what is on screen.
inline void LayOut(engine::GameObject& object, engine::Rect parentRect) {
    engine::Rect rect = parentRect;
    if (auto* rt = object.GetComponent<engine::RectTransform>()) {
        rt->Apply(parentRect);
        rect = rt->ComputeRect(parentRect);
    }
    for (const auto& child : object.children()) LayOut(*child, rect);
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

inline std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

/// The rectangle of the object at `path` below `root`, in canvas space; empty when missing.
inline engine::Rect RectOf(engine::GameObject& root, const std::string& path) {
    engine::GameObject* object = root.Find(path);
    EXPECT_TRUE(object) << path;
    return object ? engine::RectTransform::Of(*object).WorldRect() : engine::Rect{};
}

/// Widgets that share a box: each must stay inside it, none may lie on another.
struct Group {
    const char* frame;                 // the box the widgets must stay inside
    const char* parent;                // where the widgets are (the frame when empty)
    std::vector<const char*> widgets;  // side by side or stacked: none may overlap another
};

inline void CheckGroups(engine::GameObject& root, const std::vector<Group>& groups) {
    for (const Group& group : groups) {
        const engine::Rect frame = RectOf(root, group.frame);
        const std::string parent = *group.parent ? group.parent : group.frame;
        std::vector<engine::Rect> rects;
        for (const char* widget : group.widgets) {
            rects.push_back(RectOf(root, parent + "/" + widget));
            EXPECT_TRUE(Inside(rects.back(), frame))
                << parent << "/" << widget << " " << Show(rects.back()) << " leaves " << group.frame << " " << Show(frame);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << parent << ": " << group.widgets[i] << " " << Show(rects[i]) << " overlaps " << group.widgets[j]
                    << " " << Show(rects[j]);
    }
}

}  // namespace layout_measure

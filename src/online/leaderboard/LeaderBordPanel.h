#pragma once
#include "frame/UIBase.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class RecyclingList;
class Text;
class UiImage;
}  // namespace engine

class LeaderBord;
class UiKit;

/// One row of the ranking list: rank, name and cups on a background that marks the player.
class LeaderBordItem : public engine::Component {
public:
    engine::Ref<engine::Text> rank_txt, name_txt, cup_txt;
    engine::Ref<engine::UiImage> back_img;
    engine::Color playerBack, otherBack;
};

/// The ranking list: the board's entries top to bottom in rows that a recycling list
/// reuses as it scrolls.
class LeaderBordPanel : public UIBase {
public:
    engine::Ref<LeaderBord> lb;
    engine::Ref<engine::RecyclingList> Pool;

    void Show() override;

    /// The list screen under `parent` (hidden), for `board`.
    static LeaderBordPanel& Build(engine::GameObject& parent, const UiKit& kit, LeaderBord& board);
};

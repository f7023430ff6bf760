#pragma once
#include <vector>

#include "frame/StateBase.h"

/// Asks for the bottom banner whenever the game enters one of `pages`. The frame hides the
/// banner on every page change, so this listener must come after the GameManager's (it is
/// created after it).
class BannerPages final : public StateBase {
public:
    std::vector<State> pages;

    void UpdateAction(State state) override;
};

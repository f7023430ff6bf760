#pragma once

namespace engine {
class Scene;
}
struct GameServices;

/// The adverts of the game scene: the ad facade with the house networks on a root that
/// survives scene loads (its own canvas above every screen: banner strip, full-screen
/// advert, loading overlay), the banner on the battle page, the billboard on the
/// battlefield, and the shop's self-armed video unit. Called after the GameManager is
/// created, so that the banner's page listener hears a page change after the frame has
/// hidden the banner.
void BuildAdverts(engine::Scene& scene, GameServices& services);

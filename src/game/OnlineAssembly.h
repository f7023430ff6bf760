#pragma once

namespace engine {
class Scene;
}
struct GameServices;

/// The online services and the cross-promotion in the game scene: the backend client with
/// its guest login, the main menu's ranking with the name entry and the online board, the
/// rate prompt after its victory, the house advert on the shop page and the other games'
/// install-for-reward panel. All of them keep the game playable without a network.
void BuildOnline(engine::Scene& scene, GameServices& services);

#pragma once

class SystemCraft;
class UiKit;
struct ForgeContent;
namespace engine {
class GameObject;
}

/// The shop's hammers for coins (a currency convertor) under the video offer: its price
/// follows the forge level, so coins keep a use as the campaign pays more.
void BuildHammerOffer(engine::GameObject& shopContent, const UiKit& kit, const ForgeContent& content,
                      SystemCraft& forge);

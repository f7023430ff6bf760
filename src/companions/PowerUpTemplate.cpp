/*
 * Turns an authored power template into a live effect object and gives the kinds their names.
 * Instantiate creates a child object, adds the component that matches `kind`, hands it the
 * template and level, and finally runs the scene's optional dress callback. KindName maps the same
 * enumeration to text.
 */
#include "companions/PowerUpTemplate.h"

#include <array>

#include "companions/PWAbility.h"
#include "companions/PWAreaDamage.h"
#include "companions/PWAutoTarget.h"
#include "companions/PWDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

template <class Kind>
PowerUpController& Make(engine::GameObject& object) {
    return object.AddComponent<Kind>();
}

}  // namespace

PowerUpController& PowerUpTemplate::Instantiate(engine::GameObject& parent, const std::string& name) const {
    engine::Scene& scene = parent.scene();
    auto scope = scene.Construct();
    engine::GameObject& object = parent.CreateChild(name);
    PowerUpController* effect = nullptr;
    switch (kind) {
        case Kind::PWAbility:
            effect = &Make<PWAbility>(object);
            break;
        case Kind::PWAreaDamage:
            effect = &Make<PWAreaDamage>(object);
            break;
        case Kind::PWAutoTarget:
            effect = &Make<PWAutoTarget>(object);
            break;
        case Kind::PWDamage:
            effect = &Make<PWDamage>(object);
            break;
    }
    if (!effect) effect = &Make<PWDamage>(object);  // a kind outside the enumeration
    // Data and level are set before `dress` runs, so the callback meets an effect that is already
    // configured.
    effect->data = *this;
    effect->_lvl = _lvl;
    if (const auto& dress = scene.Statics<PowerUpLook>().dress) dress(object, *this);
    return *effect;
}

std::string_view KindName(PowerUpTemplate::Kind kind) {
    static constexpr std::array<std::string_view, PowerUpTemplate::KindCount> Names{
        "PWAbility", "PWAreaDamage", "PWAutoTarget", "PWDamage"};
    // `Names` follows the enumeration's numeric order. A negative kind becomes a huge index, so it
    // also yields the empty view.
    const auto i = size_t(kind);
    return i < Names.size() ? Names[i] : std::string_view{};
}

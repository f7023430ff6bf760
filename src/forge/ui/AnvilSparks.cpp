/*
 * Turns the clip's "Strike" event into a burst of sparks, a flash and a sound. `Build` makes the
 * images once and leaves them inactive, `Strike` rewinds their ages and gives each spark a random
 * velocity and life, and `Update` moves and fades them until they expire. The ages hold all the
 * state: a spark is idle once `age` reaches `life`, the flash once `flashAge` reaches
 * `kFlashSeconds`. A strike during a running burst restarts the whole set from `origin`.
 */
#include "forge/ui/AnvilSparks.h"

#include <cmath>

#include "presentation/SoundIds.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "presentation/SoundController.h"

namespace {

constexpr float kFlashSeconds = 0.18f;

}  // namespace

bool AnvilSparks::OnAnimationEvent(std::string_view name) {
    if (name != "Strike") return false;
    Strike();
    return true;
}

void AnvilSparks::Strike() {
    engine::Random& random = scene().random();
    for (Spark& spark : sparks) {
        // Up and out in a fan; a few drop nearly straight, the way hot scale does.
        const float angle = random.Range(0.15f, 2.99f);
        // The angle stays just inside 0 to pi, so its sine is positive and each spark starts
        // upward. At 980 straight up and the default gravity it peaks after 980 / 2600, about 0.38
        // s.
        const float speed = random.Range(420.f, 980.f);
        spark.position = origin;
        spark.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        spark.life = random.Range(0.35f, 0.7f);
        spark.age = 0;
        if (spark.image) spark.image->gameObject().SetActive(true);
    }
    flashAge = 0;
    if (flash) flash->gameObject().SetActive(true);
    if (auto* sound = Korvel::Client::Sound::SoundController::Instance())
        sound->Play(Korvel::SpecialData::Sound::Sfx::Crafting);
}

void AnvilSparks::Update() {
    const float dt = scene().time().deltaTime;
    for (Spark& spark : sparks) {
        // `Build` leaves life and age both at 0, which counts as expired, so no spark moves before
        // the first strike.
        if (!spark.image || spark.age >= spark.life) continue;
        spark.age += dt;
        engine::GameObject& object = spark.image->gameObject();
        if (spark.age >= spark.life) {
            object.SetActive(false);
            continue;
        }
        spark.velocity.y += gravity * dt;
        spark.position = spark.position + spark.velocity * dt;
        engine::RectTransform::Of(object).SetAnchoredPosition(spark.position);
        // Share of life remaining: halfway through, alpha is 0.5 and the scale 0.7.
        const float left = 1 - spark.age / spark.life;
        spark.image->color.a = left;
        object.transform().localScale = {0.4f + 0.6f * left, 0.4f + 0.6f * left, 1};
    }
    if (flash && flashAge < kFlashSeconds) {
        flashAge += dt;
        // Capped at 1, so a long frame ends at alpha 0 and scale 1.4 rather than beyond them.
        const float t = std::min(1.f, flashAge / kFlashSeconds);
        flash->color.a = 1 - t;
        flash->transform().localScale = {0.6f + 0.8f * t, 0.6f + 0.8f * t, 1};
        if (t >= 1) flash->gameObject().SetActive(false);
    }
}

AnvilSparks& AnvilSparks::Build(engine::GameObject& rig, const UiKit& kit, engine::Vec2 origin, int count) {
    auto& sparks = rig.AddComponent<AnvilSparks>();
    sparks.origin = origin;
    const engine::Color hot = kit.theme().Color("accent");
    for (int i = 0; i < count; ++i) {
        const float size = i % 3 == 0 ? 30.f : 20.f;
        engine::UiImage& image = kit.MakeIcon(rig, "Spark" + std::to_string(i), "circle", {size, size});
        image.color = i % 2 ? hot : engine::Color{1, 0.55f, 0.15f, 1};
        UiKit::Place(image.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, origin, {size, size});
        image.gameObject().SetActive(false);
        sparks.sparks.push_back({&image, origin, {}, 0, 0});
    }
    engine::UiImage& flash = kit.MakeIcon(rig, "Flash", "collision", {170, 170});
    UiKit::Place(flash.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, origin, {170, 170});
    flash.gameObject().SetActive(false);
    sparks.flash = &flash;
    return sparks;
}

/*
 * Assembles fighters from flat sprites stacked by drawing order, and registers the heads as
 * separate templates. Build fills the body object, puts the shadow and health bar on its parent,
 * and hands back references to the parts other code works with. It creates HeadPos and GunPos as
 * empty slots. RegisterHeads only stores builders, so a head's sprite and animator are made when
 * its template is placed.
 */
#include "battle/look/FighterLook.h"

#include "battle/effects/ProgressBarController.h"
#include "battle/look/LookSprites.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;

const Color kInk{0.13f, 0.1f, 0.14f, 1};

// A rounded body part: the capsule picture stretched to `size` (a 9-sliced drawing would
// show seams where its pieces meet at this small size).
engine::SpriteRenderer& Capsule(GameObject& parent, const UiKit& kit, std::string name, engine::Vec2 at,
                                engine::Vec2 size, Color color, int order) {
    return LookSprite(parent, kit, std::move(name), "capsule", at, size.x, color, order, size.y);
}

}  // namespace

const char* const FighterLook::HeadPictures[] = {
    "ogre",  "goblin",      "troll",        "man-zombie",      "skull",
    "ninja", "man-mage",    "man-elf",      "person-vampire",  "wolf",
    "boar",  "dragon-face", "person-beard", "military-helmet", "crown"};
// Derived from the array, so a name added there gets its template without another change.
const int FighterLook::HeadPictureCount = int(sizeof(HeadPictures) / sizeof(HeadPictures[0]));

std::string FighterLook::HeadPrefab(const std::string& picture) { return "Head_" + picture; }

FighterLook FighterLook::Build(GameObject& body, const UiKit& kit, bool enemy) {
    // A body without a parent serves as its own character, and then the shadow and bar do move
    // with it.
    FighterLook look;
    // The shadow and the bar belong to the character, beside the animated body.
    GameObject& character = body.parent() ? *body.parent() : body;
    LookSprite(character, kit, "Shadow", "circle", {0, 0.02f}, 0.8f, Color{0, 0, 0, 0.28f}, -1, 0.2f);

    LookSprite(body, kit, "FootL", "circle", {-0.14f, 0.06f}, 0.22f, kInk, 1, 0.14f);
    LookSprite(body, kit, "FootR", "circle", {0.14f, 0.06f}, 0.22f, kInk, 1, 0.14f);
    // The ink capsule is 0.1 larger than the coloured one in both directions and shares its
    // centre, which leaves a border of 0.05 all round.
    Capsule(body, kit, "Outline", {0, 0.46f}, {0.62f, 0.74f}, kInk, 2);
    // White leaves the picture's own colours until something tints it through body_sr.
    look.body_sr = &Capsule(body, kit, "Capsule", {0, 0.46f}, {0.52f, 0.64f}, Color::White(), 3);
    LookSprite(body, kit, "Shine", "circle", {-0.11f, 0.6f}, 0.13f, Color{1, 1, 1, 0.35f}, 4, 0.2f);
    GameObject& headPos = body.CreateChild("HeadPos");
    headPos.transform().localPosition = {0, 0.9f, 0};
    look.headPos = &headPos;
    GameObject& gunPos = body.CreateChild("GunPos");
    gunPos.transform().localPosition = {0.3f, 0.42f, 0};
    look.gunPos = &gunPos;
    LookAnimator(body, "Fighter");
    // LookAnimator returns nothing, so the animator is looked up afterwards; swapping these two
    // lines would find none on a fresh body.
    look.ani = body.GetComponent<engine::Animator>();

    look.progesbar = &ProgressBarController::BuildHealthBar(character, kit, {0, 1.62f}, 0.72f, 0.1f, enemy);
    return look;
}

void FighterLook::RegisterHeads(engine::Scene& scene, const UiKit& kit) {
    // Captured by the templates below, so the kit must outlive them; each one holds its own copy
    // of the picture name.
    const UiKit* k = &kit;
    for (int i = 0; i < HeadPictureCount; ++i) {
        const std::string picture = HeadPictures[i];
        scene.RegisterPrefab(HeadPrefab(picture), [k, picture](engine::Scene& s, GameObject* parent) -> GameObject& {
            GameObject& head = parent ? parent->CreateChild(HeadPrefab(picture)) : s.CreateObject(HeadPrefab(picture));
            // The picture sits with its lower edge on the body's top.
            LookSprite(head, *k, "Face", EmojiSprite(picture), {0, 0.16f}, 0.78f, Color::White(), 6);
            LookAnimator(head, "Head");
            return head;
        });
    }
}

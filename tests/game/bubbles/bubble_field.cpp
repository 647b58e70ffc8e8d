/*
 * Builds rows of bubbles from the game's prefab and gives the popping tests handles on them. A
 * test sets the kinds, optionally wires reports or long clips, places a ball and steps the
 * harness; the results are then read from body types, live mixer voices and the collected reports.
 */
#include "game/bubbles/bubble_field.h"

#include "toy/audio/audio_system.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"

namespace bubbles_test {

BubbleField::BubbleField(const std::vector<float>& rowHeights) {
    basura = world().createObject("Basura");
    basura->setTag("Basura");
    toy::SceneObject* field = world().createObject("Field");
    toy::SceneObject* row = world().scenes().prefab("bubbles/Fila");
    for (float y : rowHeights) {
        toy::SceneObject* made = world().instantiate(*row, {0, y, 0}, glm::identity<toy::Quat>());
        made->transform().setParent(&field->transform(), true);
        rows.push_back(made);
    }
    // Lets the bubbles start before a test overwrites their kinds.
    h.step();
}

// Looks the bubble up by its present place among the row's children. Once a bubble has left its
// row, the later ones no longer sit at their old column, so take a reference before that.
toy::SceneObject& BubbleField::bubble(int row, int column) {
    return rows[size_t(row)]->transform().child(column)->object();
}

ElementoAleatorioSprite& BubbleField::kind(int row, int column) {
    return *bubble(row, column).getComponent<ElementoAleatorioSprite>();
}

// Rows and columns beyond the given table keep the kind they have.
void BubbleField::setKinds(const std::vector<std::vector<int>>& kinds) {
    for (size_t r = 0; r < kinds.size(); ++r)
        for (size_t c = 0; c < kinds[r].size(); ++c) kind(int(r), int(c)).NumeroSprite = kinds[r][c];
}

void BubbleField::recordReports() {
    // The callback keeps a pointer to this field, so the field must stay where it is while its
    // bubbles can report.
    for (auto* b : world().findAll<ElementoAleatorioSprite>())
        b->setOnBomb([this](int id) { reports.push_back(id); });
}

void BubbleField::countPops(bool pops, bool explosions) {
    const auto longClip = clip(10), blink = clip(0.001f);
    for (auto* b : world().findAll<ElementoAleatorioSprite>()) {
        b->audioClipBubble = pops ? longClip : blink;
        b->audioClipExplosion = explosions ? longClip : blink;
    }
}

int BubbleField::liveVoices() { return world().system<toy::AudioSystem>().mixer().aliveVoices(); }

toy::SceneObject& BubbleField::throwAt(toy::Vec2 p, float radius) {
    toy::SceneObject* ball = world().createObject("Ball");
    ball->setTag("Hueso");
    ball->transform().setPosition({p, 0});
    // Without gravity the ball stays where it was placed until the physics step finds the overlap.
    ball->addComponent<toy::Rigidbody2D>()->setGravityScale(0);
    auto* collider = ball->addComponent<toy::CircleCollider2D>();
    collider->setTrigger(true);
    collider->setRadius(radius);
    return *ball;
}

bool BubbleField::falling(const toy::SceneObject& bubble) {
    return bubble.getComponent<toy::Rigidbody2D>()->bodyType() == toy::RigidbodyType2D::Dynamic;
}

int BubbleField::fallingCount() {
    int n = 0;
    // Searches the whole world, so bubbles that have moved from their row to another parent still
    // count, while destroyed ones do not.
    for (auto* b : world().findAll<ElementoAleatorioSprite>()) n += falling(b->object());
    return n;
}

std::shared_ptr<toy::AudioClip> BubbleField::clip(float seconds) {
    // Silent samples: 10 s gives 441001 of them and 0.001 s gives 45. The extra one keeps the clip
    // from being empty at 0 s.
    return std::make_shared<toy::AudioClip>("test", 1, std::vector<float>(size_t(seconds * 44100) + 1, 0.0f));
}

}  // namespace bubbles_test

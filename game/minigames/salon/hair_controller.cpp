/*
 * Simulates one strand of hair as a chain of points hanging from a root, drawn by a line renderer
 * and mirrored in an edge collider. `SegmentPoses` is the master copy: moving, cutting and growing
 * change it, resizePoints() keeps the arrays beside it at the same length, and applyPoints() hands
 * the result to line and collider. Painting changes only the gradient keys. The chain follows its
 * root only while `CanUpdate` is true, which MoveHair() arranges for a frame at a time. The strand
 * is saved on destruction and, with `CheckSave`, its count and root rotation are restored at
 * creation.
 */
#include "minigames/salon/hair_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/audio_manager.h"
#include "toy/core/log.h"
#include "toy/input/touch_input.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(HairController);

namespace {

// Keys spread at eighths once a strand is this long; shorter strands get one key per point.
constexpr int kSpreadKeys = 8;

// Point 3 of a strand named "fringe" has its x under "fringe3x". Keys start with the object's
// name, so strands that share a name also share their saved values.
std::string pointKey(const std::string& strand, size_t index, const char* axis) {
    return strand + std::to_string(index) + axis;
}

}  // namespace

void HairController::describe(toy::Describe& d) {
    d.field("length", length)
        .field("distance", distance)
        .field("speed", speed)
        .field("rotationSpeed", rotationSpeed)
        .field("IsStatic", IsStatic)
        .field("initialHairColor", initialHairColor)
        .field("particleHair", particleHair)
        .field("targetDir", targetDir)
        .field("CheckSave", CheckSave);
    d.method("GrowHair", &HairController::GrowHair);
}

// `ready_` becomes true only when the line exists and a moving strand has its root; until then the
// other entry points return at once. A missing collider or particle system costs only its own
// effect.
void HairController::onCreate() {
    line = getComponent<toy::LineRenderer>();
    col = getComponent<toy::EdgeCollider2D>();
    if (particleHair) mainParticle = &particleHair->main();
    if (!line) {
        toy::log::error("HairController on '", object().path(),
                        "': no LineRenderer; the strand stays as it is");
        return;
    }
    if (!targetDir && !IsStatic) {
        toy::log::error("HairController on '", object().path(),
                        "': no root (targetDir); the strand stays as it is");
        return;
    }
    if (!col)
        toy::log::warning("HairController on '", object().path(),
                          "': no EdgeCollider2D; no tool can reach it");
    if (!particleHair)
        toy::log::warning("HairController on '", object().path(), "': no particleHair; cuts make no burst");
    ready_ = true;

    // Must come before the points are built: it may replace `length` and turn the root, and both
    // shape the strand below.
    if (CheckSave && !IsStatic) restoreSaved();
    length = std::max(length, 0);
    // The points are kept in world space; only a static strand keeps its line as the scene drew it.
    if (!IsStatic) line->setUseWorldSpace(true);
    line->setPositionCount(length);
    resizePoints(length);
    CanUpdate = false;
    if (IsStatic) {
        SegmentPoses = line->worldPositions();
    } else if (length > 0) {
        // Lays the strand out straight along the root's right. With the root at x 0 facing along
        // x, `distance` 0.5 and length 3, the points lie at x 0, 0.5 and 1.
        SegmentPoses[0] = targetDir->position();
        const toy::Vec3 segment = targetDir->right() * distance;
        for (int i = 1; i < length; ++i) SegmentPoses[i] = SegmentPoses[i - 1] + segment;
    }
    buildColorKeys();
    applyPoints();
}

void HairController::onUpdate() {
    if (!ready_ || IsStatic || !CanUpdate || !targetDir) return;
    if (IsCutting) {
        // A routine stopped here never reaches its `CanUpdate = false`, so the strand keeps
        // following in later frames until another FollowOneFrame() runs to its end.
        if (corutineUpdateRtnr) stopRoutine(corutineUpdateRtnr);
        corutineUpdateRtnr = {};
        if (std::optional<toy::Vec2> pointer = pointerInWorld())
            turnRootTowards(*pointer - toy::Vec2(targetDir->position()));
    }
    // Runs after the turn, so the chain already follows the root's new direction in this frame.
    followRoot(world().deltaTime());
    applyPoints();
}

void HairController::onDestroy() {
    // A strand that never became ready writes nothing, leaving earlier saved values as they were.
    // `CheckSave` plays no part here; it only decides whether values are read back.
    if (!ready_ || !line) return;
    toy::Preferences& prefs = world().prefs();
    const std::string& strand = name();
    if (targetDir) prefs.setFloat(strand + "rot", targetDir->eulerAngles().z);
    const std::vector<toy::Vec3>& points = line->positions();
    prefs.setInt(strand + "count", int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        prefs.setFloat(pointKey(strand, i, "x"), points[i].x);
        prefs.setFloat(pointKey(strand, i, "y"), points[i].y);
        prefs.setFloat(pointKey(strand, i, "z"), points[i].z);
    }
}

void HairController::MoveHair(toy::Vec2 Direction) {
    if (!ready_ || !targetDir) return;
    // A pending routine would clear `CanUpdate` too early for this call, so it is replaced by a
    // new one.
    if (corutineUpdateRtnr) stopRoutine(corutineUpdateRtnr);
    corutineUpdateRtnr = startRoutine(FollowOneFrame());
    turnRootTowards(Direction);
}

// Lets onUpdate() move the strand until the routine resumes on the next frame; without further
// MoveHair() calls the strand then freezes in its shape.
toy::Routine HairController::FollowOneFrame() {
    CanUpdate = true;
    co_await toy::nextFrame();
    CanUpdate = false;
}

// Shortens the strand to the points before the one nearest the cut: with 10 points and point 6
// nearest, points 0 to 5 remain.
void HairController::CutHair(toy::Vec2 PositionCut) {
    if (!ready_ || IsStatic) return;
    const float now = world().time();
    if (now - PrevTimeCut < MinTimeCut) return;
    // Set before the point is looked up, so a cut refused for being too near the root also starts
    // the waiting time.
    PrevTimeCut = now;
    const int cut = nearestPoint(PositionCut);
    // Keeps at least two points, the fewest that applyPoints() passes to the collider.
    if (cut <= 1) return;

    toy::Random& random = world().random();
    const int variant = random.range(1, 7);
    const float vol = random.range(0.75f, 1.0f);
    const float pitch = random.range(0.9f, 1.1f);
    playSound("cut" + std::to_string(variant), vol, pitch);
    if (particleHair) {
        // Read before resizePoints() below drops this point.
        const toy::Vec3 at = SegmentPoses[cut];
        particleHair->transform().setPosition({at.x, at.y, at.z - 5});
        const toy::Color tip = gradientColors.empty() ? initialHairColor : gradientColors.back().color;
        mainParticle->startColor = tip.withAlpha(0.75f);
        particleHair->play();
    }

    resizePoints(cut);
    line->setPositionCount(cut);
    // Below eight points each point gets its own key: cut to 5, the keys sit at 0, 0.2, 0.4, 0.6
    // and 0.8. A longer strand keeps the keys it has.
    if (cut < kSpreadKeys) rekeyColors(cut, cut);
    applyPoints();
}

// Adds one point beyond the tip, up to `MaxGrowHair` points and no sooner than `MinTimeGrow` after
// the last one.
void HairController::GrowHair() {
    if (!ready_ || IsStatic || !targetDir || int(SegmentPoses.size()) >= MaxGrowHair) return;
    const float now = world().time();
    if (!(now - PrevTimeGrow > MinTimeGrow)) return;

    toy::Random& random = world().random();
    const int variant = random.range(1, 5);
    const float vol = random.range(0.15f, 0.25f);
    const float pitch = random.range(0.9f, 1.1f);
    playSound("strech" + std::to_string(variant), vol, pitch);
    PrevTimeGrow = now;

    const size_t count = SegmentPoses.size();
    // The new point continues the line of the last two. With a single point it goes out along the
    // root's right, and with none it starts from the root itself.
    toy::Vec3 tip = targetDir->position();
    toy::Vec3 direction = targetDir->right();
    if (count >= 1) tip = SegmentPoses[count - 1];
    if (count >= 2) {
        const toy::Vec3 last = SegmentPoses[count - 1] - SegmentPoses[count - 2];
        const float lastLength = glm::length(last);
        // Two points in the same spot give no direction; the zero vector avoids a division by zero
        // and puts the new point on the tip.
        direction = lastLength > 1e-5f ? last / lastLength : toy::Vec3(0);
    }
    resizePoints(int(count) + 1);
    SegmentPoses[count] = tip + direction * distance;
    line->setPositionCount(int(count) + 1);
    // From eight points on, the keys sit at eighths. A strand growing from 7 points with 7 keys
    // gets an eighth key that repeats the last colour.
    if (int(count) + 1 >= kSpreadKeys) rekeyColors(kSpreadKeys, kSpreadKeys);
    applyPoints();
}

// Recolours the one key nearest the touched point. Point 4 of 10 lies at 0.4, so with keys at
// eighths the key at 0.375 changes. On a tie the earlier key wins, as the comparison is strict.
void HairController::PaintHair(toy::Vec2 positionPaint, toy::Color ColorPaint) {
    if (!ready_ || SegmentPoses.empty() || gradientColors.empty()) return;
    const float along = float(nearestPoint(positionPaint)) / float(SegmentPoses.size());
    size_t nearest = 0;
    for (size_t i = 1; i < gradientColors.size(); ++i)
        if (std::abs(gradientColors[i].time - along) < std::abs(gradientColors[nearest].time - along))
            nearest = i;
    gradientColors[nearest].color = ColorPaint;
    applyGradient();
}

void HairController::restoreSaved() {
    // The saved count and root rotation come back; the strand is rebuilt straight from them.
    const toy::Preferences& prefs = world().prefs();
    const std::string& strand = name();
    if (!prefs.hasKey(strand + "count")) return;
    const int count = prefs.getInt(strand + "count", -1);
    // NaN stands for a missing rotation, so a save with a count but no rotation fails the finite
    // check below and is rejected whole.
    const float rotation = prefs.getFloat(strand + "rot", std::numeric_limits<float>::quiet_NaN());
    // The upper limit also allows the scene's own `length`, so a strand set up longer than
    // `MaxGrowHair` can still be restored.
    if (count < 1 || count > std::max(MaxGrowHair, length) || !std::isfinite(rotation)) {
        toy::log::warning("HairController on '", object().path(), "': the saved strand '", strand,
                          "' is damaged; the scene's strand is used");
        return;
    }
    length = count;
    targetDir->setRotation(toy::quatFromZ(rotation));
}

void HairController::buildColorKeys() {
    // One key per point up to eight. With length 4 the colour keys sit at 0, 0.25, 0.5 and 0.75;
    // the alpha keys are spaced by eighths, but all are 1, so the strand is opaque throughout.
    const int keys = std::min(length, kSpreadKeys);
    gradientColors.clear();
    gradientAlphas.clear();
    for (int i = 0; i < keys; ++i) {
        gradientColors.push_back({initialHairColor, float(i) / float(keys)});
        gradientAlphas.push_back({1.0f, float(i) / float(kSpreadKeys)});
    }
    applyGradient();
}

// Carries colours over by index, not by position along the strand: going from 8 keys to 5 keeps
// the first five colours and spreads them at fifths. Indices past the old keys repeat the last
// colour.
void HairController::rekeyColors(int count, int slots) {
    std::vector<toy::Gradient::ColorKey> keys;
    for (int i = 0; i < count; ++i) {
        const toy::Color color = gradientColors.empty()
                                     ? initialHairColor
                                     : gradientColors[std::min(size_t(i), gradientColors.size() - 1)].color;
        keys.push_back({color, float(i) / float(slots)});
    }
    gradientColors = std::move(keys);
    applyGradient();
}

void HairController::turnRootTowards(toy::Vec2 direction) {
    const float angle = std::atan2(direction.y, direction.x) * toy::kRadToDeg;
    // The share of the remaining turn made in this call: `rotationSpeed` 5 at 0.02 s gives 0.2.
    // The clamp stops a long frame from turning past the target.
    const float fraction = std::clamp(rotationSpeed * world().deltaTime() * 2, 0.0f, 1.0f);
    targetDir->setRotation(glm::slerp(targetDir->rotation(), toy::quatFromZ(angle), fraction));
}

void HairController::followRoot(float dt) {
    if (SegmentPoses.empty()) return;
    SegmentPoses[0] = targetDir->position();
    const toy::Vec3 segment = targetDir->right() * distance;
    // Runs from root to tip, because each point aims one segment beyond its predecessor's position
    // as just updated. Point 0 is pinned to the root.
    for (size_t i = 1; i < SegmentPoses.size(); ++i)
        SegmentPoses[i] =
            toy::smoothDamp(SegmentPoses[i], SegmentPoses[i - 1] + segment, segmentV[i], speed * dt, dt);
}

// Keeps the surviving points but sets every velocity to zero, so the strand starts its next motion
// from rest. A caller that adds a point must fill it in before applyPoints().
void HairController::resizePoints(int count) {
    SegmentPoses.resize(size_t(count));
    segmentV.assign(size_t(count), toy::Vec3(0));
    edgePositions.resize(size_t(count));
}

void HairController::applyPoints() {
    if (!IsStatic) line->setPositions(SegmentPoses);
    if (!col) return;
    // The collider takes points in its own space: with it at (2, 0), unturned and unscaled, the
    // world point (3, 1) becomes (1, 1).
    const toy::Mat4 toCollider = col->transform().worldToLocal();
    for (size_t i = 0; i < SegmentPoses.size(); ++i)
        edgePositions[i] = toy::Vec2(toCollider * toy::Vec4(SegmentPoses[i], 1.0f));
    // An edge needs two points; with fewer, the collider keeps its previous shape.
    if (edgePositions.size() >= 2) col->setPoints(edgePositions);
}

void HairController::applyGradient() {
    gradientColor.setKeys(gradientColors, gradientAlphas);
    if (line) line->setColorGradient(gradientColor);
}

// Compares squared distances in x and y, ignoring depth; on a tie the point nearer the root wins.
// An empty strand gives 0, which CutHair() refuses, while PaintHair() returns before asking.
int HairController::nearestPoint(toy::Vec2 position) const {
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < SegmentPoses.size(); ++i) {
        const toy::Vec2 offset = toy::Vec2(SegmentPoses[i]) - position;
        const float d = glm::dot(offset, offset);
        if (d < best) best = d, nearest = int(i);
    }
    return nearest;
}

// Without a value onUpdate() leaves the root's rotation alone, but the chain still follows the
// root.
std::optional<toy::Vec2> HairController::pointerInWorld() {
    const toy::TouchInput& touches = world().system<toy::TouchInput>();
    // Under a full-screen ad there is no pointer in the game: the strand hangs as it is.
    if (touches.blocked()) return std::nullopt;
    const std::optional<toy::Vec3> position = touches.pointerInWorld();
    if (position) return toy::Vec2(*position);
    if (!warnedNoCamera) {
        warnedNoCamera = true;
        toy::log::warning("HairController: no main camera; combing cannot turn the strands");
    }
    return std::nullopt;
}

void HairController::playSound(const std::string& tag, float vol, float pitch) {
    if (Helpers::AudioManager* audio = Helpers::AudioManager::instance.get().get()) {
        audio->PlayClip(tag, vol, pitch);
        return;
    }
    if (warnedNoAudioManager) return;
    warnedNoAudioManager = true;
    toy::log::warning("HairController: no AudioManager in the scene; hair sounds are silent");
}

/*
 * Turns the finger's place and the chosen tool into work on hair strands, frame by frame.
 * `SetType` and `SetColor` store the mode in `TypeTool` and start the hop; `onUpdate` then either
 * lets everything go or holds the tool at the finger and runs that mode's work. `Tool` and
 * `PrevTool` differ while one tool replaces another, and `holding_` marks a tool taken from its
 * tray place. `ChangeStep` resets all of this, and the celebration starts by calling it. The
 * celebration and the return are routines that swap the screens while the cover is opaque.
 */
#include "minigames/salon/input_detection.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "input/touch_handler_extended.h"
#include "minigames/salon/hair_controller.h"
#include "minigames/salon/steps_controller.h"
#include "photos/photo_camera.h"
#include "toy/core/log.h"
#include "toy/input/touch_input.h"
#include "toy/physics/physics2d.h"
#include "toy/platform/device.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(InputDetection);

namespace {

constexpr int kVibrationMs = 30;
constexpr float kSoundFade = 0.25f;
constexpr float kLowerTime = 0.2f;
constexpr float kHopStage = 0.1f;
constexpr float kCoverFade = 0.5f;
// An alpha for the cover: 1 hides the scene, 0 shows it.
constexpr float kCovered = 1.0f;
constexpr float kBeforeParty = 0.25f;
constexpr float kMusicBack = 0.6f;
// Tools and their effects are brought a little towards the camera.
constexpr float kEffectZ = -3;
// The raised tool's place above its tray slot, and its size there and in the hand.
constexpr float kRaisedY = 1.25f;
constexpr float kRaisedScale = 1.2f;

}  // namespace

void InputDetection::describe(toy::Describe& d) {
    d.field("radiusTouch", radiusTouch)
        .field("radiusCut", radiusCut)
        .field("radiusGrow", radiusGrow)
        .field("radiusPaint", radiusPaint)
        .field("colorsPaint", colorsPaint)
        .field("lineCut", lineCut)
        .field("particleSpray", particleSpray)
        .field("GrowParticle", GrowParticle)
        .field("Peine", Peine)
        .field("Tijeras", Tijeras)
        .field("Grow", Grow)
        .field("ColorSpray", ColorSpray)
        .field("HairCutProcess", HairCutProcess)
        .field("CelebrationScreen", CelebrationScreen)
        .field("Fade", Fade)
        .field("particleCelebration", particleCelebration)
        .field("puppet", puppet)
        .field("btnPhoto", btnPhoto)
        .field("faceCover", faceCover)
        .field("faceOrder", faceOrder)
        .field("photoCamera", photoCamera);
    d.method("SetType", &InputDetection::SetType)
        .method("SetColor", &InputDetection::SetColor)
        .method("Celebration", &InputDetection::Celebration)
        .method("ReturnGame", &InputDetection::ReturnGame)
        .method("ChangeStep", &InputDetection::ChangeStep);
}

// The settings pointer taken here is what `SetColor` later writes the spray colour through, so a
// scene without a spray keeps it null.
void InputDetection::onCreate() {
    StepsController::OnChangeStep->add(this, &InputDetection::ChangeStep);
    if (particleSpray) mainSpray = &particleSpray->main();
    ResetTrail = true;
    if (btnPhoto) btnPhoto->setActive(false);
    if (!puppet)
        toy::log::warning("InputDetection on '", object().path(), "': no puppet; the customer stays still");
    if (!Fade || !CelebrationScreen)
        toy::log::warning("InputDetection on '", object().path(),
                          "': no Fade or CelebrationScreen; the celebration shows less");
    playIdle();
}

// Strands still held from before are let go here, since clearing `hairs` drops the list through
// which `releaseStrands` would reach them.
void InputDetection::onEnable() {
    TypeTool = NoTool;
    for (auto& strand : hairs)
        if (strand) strand->CanUpdate = false;
    hairs.clear();
    hits.assign(MaxHits, {});
}

// Pairs with the `add` in `onCreate`; without it a later step change would call into a destroyed
// object.
void InputDetection::onDestroy() { StepsController::OnChangeStep->remove(this, &InputDetection::ChangeStep); }

// While a tool is chosen and no finger is down, `pointerUp` runs every frame, so what it does must
// bear repeating. With no tool chosen nothing below runs, which is why `ChangeStep` does its own
// clearing up.
void InputDetection::onUpdate() {
    if (TypeTool == NoTool) return;
    const toy::TouchInput& touches = world().system<toy::TouchInput>();
    if (!touches.pointer().held) {
        pointerUp();
        return;
    }
    const std::optional<toy::Vec3> finger = touches.pointerInWorld();
    if (!finger) return;
    // Set before any work, because the strand searches, the effects and the face test all read
    // this point.
    MousePosition = toy::Vec2(*finger);
    holdTool();
    switch (TypeTool) {
        case CombTool:
            combWork();
            break;
        case ScissorsTool:
            cutWork();
            break;
        case GrowTool:
            growWork();
            break;
        case SprayTool:
            sprayWork();
            break;
        default:
            break;
    }
}

// The first frame of a hold kills the hop, and with it the step that would set `PrevTool`;
// `returnTool` makes up for that on release. Later frames only move the tool, keeping its own z so
// that its depth does not change.
void InputDetection::holdTool() {
    toy::Transform* tool = Tool.get();
    if (!tool) return;
    if (!holding_) {
        // Its hop ends at once: from now on it is where the finger is.
        world().system<toy::TweenManager>().kill(*tool);
        tool->setLocalScale(toy::Vec3(kRaisedScale));
        showFirstChild(*tool, false);
        holding_ = true;
    }
    tool->setPosition({MousePosition, tool->position().z});
}

void InputDetection::returnTool() {
    // Without this test the repeated calls from `pointerUp` would kill a newly chosen tool's hop
    // before it could finish.
    if (!holding_) return;
    holding_ = false;
    toy::Transform* tool = Tool.get();
    if (!tool) return;
    auto& tweens = world().system<toy::TweenManager>();
    tweens.kill(*tool);
    tweens.localMove(*tool, toy::Vec3(0, kRaisedY, 0), kLowerTime);
    // The released tool now counts as raised, so choosing it again does nothing and choosing
    // another lowers it.
    PrevTool = Tool;
}

void InputDetection::pointerUp() {
    returnTool();
    // The next cut may begin elsewhere, so `cutWork` must first drop the old trail.
    ResetTrail = true;
    if (particleSpray && particleSpray->isPlaying()) {
        if (auto* sounds = audio()) sounds->StopAudioFade("spray", kSoundFade);
        particleSpray->stop();
    }
    if (GrowParticle && GrowParticle->isPlaying()) {
        GrowParticle->stop();
        if (auto* sounds = audio()) sounds->StopAudioFade("shine", kSoundFade);
    }
    releaseStrands();
    hits.assign(MaxHits, {});
}

// Strands gather in `hairs` during one stroke and stay free to follow their roots even after the
// finger has moved off them, until it lifts. With 14 colliders found, the first 10 are copied;
// with 3, the other 7 entries stay empty and `strandOf` turns them down.
void InputDetection::combWork() {
    const std::vector<toy::RaycastHit2D> found =
        world().system<toy::Physics2D>().overlapCircleAll(MousePosition, radiusTouch);
    hits.assign(MaxHits, {});
    std::copy_n(found.begin(), std::min<size_t>(found.size(), MaxHits), hits.begin());
    for (const toy::RaycastHit2D& hit : hits) {
        HairController* strand = strandOf(hit);
        if (!strand) continue;
        react();
        strand->CanUpdate = strand->IsCutting = true;
        // A strand is found again on each frame the finger rests on it, so it is added once.
        if (std::find(hairs.begin(), hairs.end(), strand) == hairs.end()) hairs.push_back(strand);
    }
}

void InputDetection::cutWork() {
    if (lineCut) lineCut->transform().setPosition({MousePosition, kEffectZ});
    // The trail is cleared after it has been moved, so no streak joins the last cut to the new
    // one.
    if (ResetTrail) {
        ResetTrail = false;
        if (lineCut) lineCut->clear();
    }
    for (HairController* strand : strandsAround(radiusCut)) {
        react();
        strand->CutHair(MousePosition);
    }
}

void InputDetection::growWork() {
    if (GrowParticle) {
        GrowParticle->transform().setPosition({MousePosition, kEffectZ});
        // Sound and particles start once per press; later frames just move the sparkle along.
        if (!GrowParticle->isPlaying()) {
            if (auto* sounds = audio()) sounds->PlayFadeAudio("shine", 1, kSoundFade, true);
            GrowParticle->clear();
            GrowParticle->play();
        }
    }
    for (HairController* strand : strandsAround(radiusGrow)) {
        react();
        strand->GrowHair();
    }
}

void InputDetection::sprayWork() {
    if (particleSpray) {
        if (!particleSpray->isPlaying()) {
            if (auto* sounds = audio()) sounds->PlayFadeAudio("spray", 1, kSoundFade, true);
            particleSpray->clear();
            particleSpray->play();
        }
        particleSpray->transform().setPosition({MousePosition, kEffectZ});
    }
    for (HairController* strand : strandsAround(radiusPaint)) {
        react();
        strand->PaintHair(MousePosition, colorPaint);
    }
}

// Unlike the comb's search, this one has no limit on hits. The result holds bare pointers meant
// for use within the same frame.
std::vector<HairController*> InputDetection::strandsAround(float radius) {
    std::vector<HairController*> strands;
    for (const toy::RaycastHit2D& hit :
         world().system<toy::Physics2D>().overlapCircleAll(MousePosition, radius))
        if (HairController* strand = strandOf(hit)) strands.push_back(strand);
    return strands;
}

HairController* InputDetection::strandOf(const toy::RaycastHit2D& hit) const {
    // The empty test comes first, as an unfilled entry has no collider to ask for its tag.
    if (!hit || !hit.collider->compareTag(TAG)) return nullptr;
    HairController* strand = hit.collider->getComponent<HairController>();
    if (strand && hiddenUnderFace(*strand)) return nullptr;
    return strand;
}

// The face is tested at the finger, not at the strand. With `faceOrder` 15, a strand of order 14
// is skipped while the finger is over the face, and one of order 15 can still be worked on.
bool InputDetection::hiddenUnderFace(const HairController& strand) const {
    const toy::Collider2D* face = faceCover.get();
    const toy::LineRenderer* drawn = strand.line.get();
    return face && drawn && drawn->sortingOrder() < faceOrder && face->overlapPoint(MousePosition);
}

// Called for each strand on each frame of work; the time limit in `SetAnimation` keeps that from
// restarting the customer's movement constantly.
void InputDetection::react() {
    SetAnimation(std::string(Animations::action) + std::to_string(world().random().range(2, 4)), false);
}

void InputDetection::releaseStrands() {
    for (auto& strand : hairs)
        if (strand) strand->CanUpdate = strand->IsCutting = false;
    hairs.clear();
}

// `force` skips the waiting time but not the test for the same name, so a running animation is not
// restarted. A forced change also restarts the wait: after one at 10 s, a different unforced
// animation is refused at 12 s and accepted at 15 s.
void InputDetection::SetAnimation(const std::string& Anim, bool force) {
    if (Anim == currentAnimation) return;
    const float now = world().time();
    if (now - PrevTimeAnim < MIN_TIME_ANIM && !force) return;
    if (puppet) puppet->state().setAnimation(0, Anim, true);
    PrevTimeAnim = now;
    currentAnimation = Anim;
}

// Forced, so the customer calms down at once even just after a reaction.
void InputDetection::playIdle() {
    SetAnimation(world().random().range(0, 2) == 0 ? Animations::IDLE : std::string(Animations::IDLE) + "2",
                 true);
}

void InputDetection::SetType(int index) {
    TypeTool = index;
    switch (index) {
        case CombTool:
            ToolAnimation(Peine.get());
            break;
        case ScissorsTool:
            ToolAnimation(Tijeras.get());
            break;
        case GrowTool:
            ToolAnimation(Grow.get());
            break;
        default:
            ToolAnimation(nullptr);
            break;
    }
}

void InputDetection::SetColor(int Index) {
    // A bad index returns before anything changes, so the current tool and colour stay in use.
    if (Index < 0 || Index >= int(colorsPaint.size())) {
        toy::log::warning("InputDetection on '", object().path(), "': no spray colour ", Index, " (",
                          colorsPaint.size(), " set)");
        return;
    }
    colorPaint = colorsPaint[Index];
    if (mainSpray) mainSpray->startColor = colorPaint;
    TypeTool = SprayTool;
    // `ColorSpray` runs parallel to `colorsPaint`. If it is shorter, the colour still sprays but
    // no can is raised, and the former tool goes down.
    ToolAnimation(Index < int(ColorSpray.size()) ? ColorSpray[Index].get() : nullptr);
}

void InputDetection::ToolAnimation(toy::Transform* NewTool) {
    // Only a tool that stands raised with no other hop under way is already chosen; the one
    // going down while another hops up can be chosen again.
    if (PrevTool == NewTool && Tool == PrevTool) return;
    // A tool caught in mid-hop is not yet `PrevTool`, so the lowering below would miss it. Say the
    // comb is raised, scissors are hopping and the grow tool is chosen: the scissors drop to rest
    // here, the comb goes on down and the grow tool hops.
    if (Tool && Tool != NewTool && Tool != PrevTool) settleTool(*Tool);
    // The new tool has not been picked up yet; were this still set, `holdTool` would skip ending
    // its hop and setting its size.
    holding_ = false;
    Tool = NewTool;
    world().system<toy::Device>().vibrate(kVibrationMs);
    if (auto* sounds = audio()) {
        sounds->PlayClip("tool", 0.25f, 1);
        sounds->PlayClip("drag", 1, 1);
    }
    auto& tweens = world().system<toy::TweenManager>();
    if (toy::Transform* lowered = PrevTool.get()) {
        tweens.kill(*lowered);
        tweens.scale(*lowered, 1, kLowerTime);
        tweens.localMove(*lowered, toy::Vec3(0), kLowerTime).onComplete([lowered] {
            showFirstChild(*lowered, true);
        });
    }
    if (!NewTool) return;
    // Needed when the tool going down is chosen again: the lowering just started on it would fight
    // the hop.
    tweens.kill(*NewTool);
    showFirstChild(*NewTool, false);
    toy::Transform& t = *NewTool;
    // The callback checks this reference, since the hop may outlast the component.
    toy::Ref<InputDetection> self = this;
    // Four stages of 0.1 s each: squash down to -0.5, stretch up to 1.5, squash at 0.5, then
    // settle at 1.25 with scale 1.2. `append` opens a stage and `join` runs beside it. The target
    // set at the end lets a `kill` on the tool stop the whole sequence.
    tweens.sequence()
        .append(tweens.scaleY(t, 0.8f, kHopStage))
        .join(tweens.scaleX(t, 1.2f, kHopStage))
        .join(tweens.localMoveY(t, -0.5f, kHopStage))
        .append(tweens.scaleY(t, 1.2f, kHopStage))
        .join(tweens.scaleX(t, 0.8f, kHopStage))
        .join(tweens.localMoveY(t, 1.5f, kHopStage))
        .append(tweens.scaleX(t, 1.2f, kHopStage))
        .join(tweens.scaleY(t, 0.8f, kHopStage))
        .join(tweens.localMoveY(t, 0.5f, kHopStage))
        .appendCallback([self] {
            // Reached after three stages, at 0.3 s; from here the tool counts as raised and
            // choosing it again is ignored.
            if (self) self->PrevTool = self->Tool;
        })
        .append(tweens.scale(t, kRaisedScale, kHopStage))
        .join(tweens.localMoveY(t, kRaisedY, kHopStage))
        .setTarget(t);
}

void InputDetection::settleTool(toy::Transform& tool) {
    // Running tweens go first, or they would overwrite the resting values on their next step.
    toy::world().system<toy::TweenManager>().kill(tool);
    tool.setLocalScale(toy::Vec3(1));
    tool.setLocalPosition(toy::Vec3(0));
    showFirstChild(tool, true);
}

void InputDetection::showFirstChild(toy::Transform& tool, bool shown) {
    if (tool.childCount() > 0) tool.child(0)->object().setActive(shown);
}

void InputDetection::ChangeStep(int Step) {
    // From here `onUpdate` returns early and `pointerUp` is not reached, so effects, sounds and
    // strands are all released in this method.
    TypeTool = NoTool;
    if (particleSpray) particleSpray->stop();
    // The sparkle is stopped too: with no tool chosen the lifted finger no longer stops it.
    if (GrowParticle) GrowParticle->stop();
    if (auto* sounds = audio()) {
        sounds->StopAudioFade("spray", kSoundFade);
        sounds->StopAudioFade("shine", kSoundFade);
    }
    playIdle();
    putToolsAway();
    // Step 4 shows the button and step 3 does not; a lower step leaves it as it was.
    if (Step > 3 && btnPhoto) btnPhoto->setActive(true);
    releaseStrands();
}

// During a change of tools the two references name different tools, so both are settled; when they
// name the same one, the second pass changes nothing. Clearing both lets the next tool chosen hop,
// even if it is the one just put away.
void InputDetection::putToolsAway() {
    holding_ = false;
    if (Tool) settleTool(*Tool);
    Tool = nullptr;
    if (PrevTool) settleTool(*PrevTool);
    PrevTool = nullptr;
}

// The flag stays set until the return has finished, so a second call meanwhile does nothing.
// Touches go off here and come back at the end of the routine.
void InputDetection::Celebration() {
    if (isCelebration) return;
    ChangeStep(0);
    if (btnPhoto) btnPhoto->setActive(false);
    isCelebration = true;
    setTouchesActive(false);
    celebrationRoutine_ = startRoutine("Celebration", CelebrationRoutine());
}

toy::Routine InputDetection::CelebrationRoutine() {
    fadeCover(kCovered);
    if (auto* sounds = audio()) sounds->FadeBackground(0, kCoverFade);
    // The cover takes 0.5 s to close, so the swap happens about half a second after it is opaque.
    co_await toy::seconds(1);
    // The photo must come before the salon's parts are switched off, or the customer could be
    // missing from it.
    if (photoCamera) photoCamera->TakePhoto();
    for (auto& part : HairCutProcess)
        if (part) part->setActive(false);
    if (CelebrationScreen) CelebrationScreen->setActive(true);
    fadeCover(0);
    SetAnimation(Animations::celebrate, true);
    co_await toy::seconds(kBeforeParty);
    if (particleCelebration) particleCelebration->play();
    if (auto* sounds = audio()) sounds->PlayClip("celebration", 1, 1);
    setTouchesActive(true);
}

void InputDetection::ReturnGame() {
    if (!isCelebration) return;
    // If the player leaves early, the rest of the celebration would otherwise open its screen and
    // turn touches on during the return.
    if (celebrationRoutine_) stopRoutine(celebrationRoutine_);
    celebrationRoutine_ = {};
    if (particleCelebration) particleCelebration->stop();
    if (auto* sounds = audio()) sounds->StopAudios();
    setTouchesActive(false);
    startRoutine("ReturnGame", ReturnRoutine());
}

toy::Routine InputDetection::ReturnRoutine() {
    fadeCover(kCovered);
    if (auto* sounds = audio()) sounds->FadeBackground(kMusicBack, kCoverFade);
    co_await toy::seconds(1);
    playIdle();
    // `stop` ends the emission, but particles already in the air would remain, so they are removed
    // while the cover hides them.
    if (particleCelebration) particleCelebration->clear();
    for (auto& part : HairCutProcess)
        if (part) part->setActive(true);
    if (CelebrationScreen) CelebrationScreen->setActive(false);
    fadeCover(0);
    // Only now can a new celebration begin, with the salon's parts shown again.
    isCelebration = false;
    setTouchesActive(true);
}

// Starts from the cover's present alpha after killing the earlier fade, so turning back halfway,
// at 0.5 say, gives no jump. The other colour channels are kept.
void InputDetection::fadeCover(float alpha) {
    toy::SpriteRenderer* cover = Fade.get();
    if (!cover) return;
    auto& tweens = world().system<toy::TweenManager>();
    tweens.kill(*cover);
    tweens.to<float>(
        *cover, [cover] { return cover->color().a; },
        [cover](const float& a) { cover->setColor(cover->color().withAlpha(a)); }, alpha, kCoverFade);
}

void InputDetection::setTouchesActive(bool active) {
    if (TouchHandlerExtended* touches = TouchHandlerExtended::instance.get().get()) touches->active = active;
}

// Looks the manager up on each call and may return null, so callers test the result. The flag
// limits the warning to one per component, though some callers ask again and again.
Helpers::AudioManager* InputDetection::audio() {
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance.get().get()) return sounds;
    if (!warnedNoAudio_) {
        warnedNoAudio_ = true;
        toy::log::warning("InputDetection: no AudioManager in the scene; the salon is silent");
    }
    return nullptr;
}

// InputDetection: the salon's hands. Tool buttons choose the comb, scissors, grow wand or a spray
// (the chosen tool hops up, the last one goes down); while the finger is down the chosen tool
// follows it and works on the strands (tag "NPC") around it, and when the finger lifts it
// glides back to its raised place in the tray. It sets the customer's animations (unforced changes at most
// every 5 s), hears the step changes and runs the photo celebration (with a real photo of the
// customer, taken just before the salon is hidden) and the way back from it.
#pragma once

#include <string>
#include <vector>

#include "toy/anim/skeleton_animation.h"
#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/physics/collider2d.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/trail_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"

class HairController;
class PhotoCamera;

namespace Helpers {
class AudioManager;
}

class InputDetection : public toy::Behaviour {
    TOY_TYPE(InputDetection)

public:
    // The customer's animations.
    struct Animations {
        static constexpr const char* IDLE = "idle";
        static constexpr const char* action = "action";
        static constexpr const char* celebrate = "celebrate";
    };

    static constexpr float MIN_TIME_ANIM = 5.0f;
    static constexpr const char* TAG = "NPC";
    // The comb's cast keeps at most this many hits.
    static constexpr int MaxHits = 10;

    // Values of `TypeTool`.
    static constexpr int NoTool = -1, CombTool = 0, ScissorsTool = 1, GrowTool = 2, SprayTool = 3;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;

    // 0 comb, 1 scissors, 2 grow tool; any other index is kept and raises no tool.
    void SetType(int index);
    void SetColor(int Index);
    void Celebration();
    void ReturnGame();
    void SetAnimation(const std::string& Anim, bool force);
    // The listener on StepsController::OnChangeStep: puts the tools away and frees the strands.
    void ChangeStep(int Step);

    float radiusTouch = 0.5f;
    float radiusCut = 0.3f;
    float radiusGrow = 0.5f;
    float radiusPaint = 0.6f;
    std::vector<toy::Color> colorsPaint;
    toy::Ref<toy::TrailRenderer> lineCut;
    toy::Ref<toy::ParticleSystem> particleSpray;
    toy::Ref<toy::ParticleSystem> GrowParticle;
    toy::Ref<toy::Transform> Peine;
    toy::Ref<toy::Transform> Tijeras;
    toy::Ref<toy::Transform> Grow;
    std::vector<toy::Ref<toy::Transform>> ColorSpray;
    std::vector<toy::Ref<toy::SceneObject>> HairCutProcess;
    toy::Ref<toy::SceneObject> CelebrationScreen;
    toy::Ref<toy::SpriteRenderer> Fade;
    toy::Ref<toy::ParticleSystem> particleCelebration;
    toy::Ref<toy::SkeletonAnimation> puppet;
    toy::Ref<toy::SceneObject> btnPhoto;
    // Optional: the face's outline. Where it lies, strands drawn below `faceOrder` are
    // hidden behind the face and take no tool.
    toy::Ref<toy::Collider2D> faceCover;
    int faceOrder = 15;
    // Optional: takes the photo of the styled customer as the celebration hides the salon.
    toy::Ref<PhotoCamera> photoCamera;

    // The tool that finished its hop and stands raised.
    toy::Ref<toy::Transform> PrevTool;
    std::vector<toy::RaycastHit2D> hits;
    std::vector<toy::Ref<HairController>> hairs;
    // Settings of `particleSpray`, taken at creation; null without one.
    toy::ParticleSystem::MainSettings* mainSpray = nullptr;
    // The tool whose hop runs or ran last.
    toy::Ref<toy::Transform> Tool;
    toy::Color colorPaint = toy::Color(0, 0, 0, 0);
    int TypeTool = NoTool;
    float PrevTimeAnim = 0;
    bool ResetTrail = false;
    bool isCelebration = false;
    std::string currentAnimation;
    toy::Vec2 MousePosition{0, 0};

private:
    // The finger lifted: sounds and effects stop and the combed strands are let go.
    void pointerUp();
    // The chosen tool in the child's hand: held at the finger while it is down, then back.
    void holdTool();
    void returnTool();
    void combWork();
    void cutWork();
    void growWork();
    void sprayWork();
    // The strands whose colliders lie within `radius` of the finger.
    std::vector<HairController*> strandsAround(float radius);
    HairController* strandOf(const toy::RaycastHit2D& hit) const;
    bool hiddenUnderFace(const HairController& strand) const;
    void react();
    void releaseStrands();
    void ToolAnimation(toy::Transform* NewTool);
    // Back to rest at once: scale 1, local position zero, its first child shown.
    static void settleTool(toy::Transform& tool);
    static void showFirstChild(toy::Transform& tool, bool shown);
    void putToolsAway();
    void playIdle();
    toy::Routine CelebrationRoutine();
    toy::Routine ReturnRoutine();
    void fadeCover(float alpha);
    void setTouchesActive(bool active);
    Helpers::AudioManager* audio();

    toy::RoutineHandle celebrationRoutine_;
    bool holding_ = false;
    bool warnedNoAudio_ = false;
};

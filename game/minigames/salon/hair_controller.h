// HairController: a hair strand, a chain of points hanging from its root (`targetDir`) along the
// root's right direction, drawn by its line and copied into its edge collider for the tools. It
// follows the root only while `CanUpdate` is set; tools cut, grow, paint and ruffle it. It saves
// itself under its object's name on destroy; `CheckSave` rebuilds it straight from the saved
// point count and root rotation (if sound) at creation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/physics/edge_collider2d.h"
#include "toy/render/gradient.h"
#include "toy/render/line_renderer.h"
#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/transform.h"

class HairController : public toy::Behaviour {
    TOY_TYPE(HairController)

public:
    static constexpr int MaxGrowHair = 25;
    static constexpr float MinTimeGrow = 0.05f;
    static constexpr float MinTimeCut = 0.25f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    // Ruffling: turns the root towards `Direction`; the points follow in this frame and the next.
    void MoveHair(toy::Vec2 Direction);
    // Removes the point nearest to `PositionCut` and all after it; the root and point 1 stay.
    void CutHair(toy::Vec2 PositionCut);
    // Adds one point at the tip, straight on along the last segment.
    void GrowHair();
    // Gives the colour key nearest to the point nearest to `positionPaint` the colour `ColorPaint`.
    void PaintHair(toy::Vec2 positionPaint, toy::Color ColorPaint);

    int length = 10;
    float distance = 0.15f;
    float speed = 4;
    float rotationSpeed = 5;
    bool IsStatic = false;
    toy::Color initialHairColor = toy::Color::black();
    toy::Ref<toy::ParticleSystem> particleHair;
    // Settings of `particleHair`, taken at creation; null without one.
    toy::ParticleSystem::MainSettings* mainParticle = nullptr;
    toy::Ref<toy::Transform> targetDir;
    toy::Ref<toy::LineRenderer> line;
    toy::Ref<toy::EdgeCollider2D> col;
    std::vector<toy::Vec3> segmentV;
    std::vector<toy::Vec3> SegmentPoses;
    // The points' (x, y) in the collider's own space (the world's when its object sits at the origin).
    std::vector<toy::Vec2> edgePositions;
    toy::Gradient gradientColor;
    std::vector<toy::Gradient::ColorKey> gradientColors;
    std::vector<toy::Gradient::AlphaKey> gradientAlphas;
    toy::RoutineHandle corutineUpdateRtnr;
    bool CanUpdate = false;
    bool IsCutting = false;
    float PrevTimeGrow = 0;
    float PrevTimeCut = 0;
    bool CheckSave = false;

    // One warning a run when a strand would sound and the scene has no AudioManager, and
    // when combing finds no main camera to place the pointer.
    static inline toy::RunStatic<bool> warnedNoAudioManager;
    static inline toy::RunStatic<bool> warnedNoCamera;

private:
    toy::Routine FollowOneFrame();
    // The saved points, with the saved count and rotation applied to `length` and the root;
    // none when nothing was saved or what was saved is damaged (then one warning).
    void restoreSaved();
    void buildColorKeys();
    // `count` new keys at times i / `slots`, each with the colour of the old key of its index.
    void rekeyColors(int count, int slots);
    void turnRootTowards(toy::Vec2 direction);
    void followRoot(float dt);
    void resizePoints(int count);
    // Hands the points to the line (unless static) and the collider, and the gradient to the line.
    void applyPoints();
    void applyGradient();
    int nearestPoint(toy::Vec2 position) const;
    std::optional<toy::Vec2> pointerInWorld();
    void playSound(const std::string& tag, float vol, float pitch);

    bool ready_ = false;
};

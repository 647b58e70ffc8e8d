// DecorateController: paints strokes on the surfaces (colliders tagged "Nail") with the tool and
// colour the dock chose, hearing the plain TouchHandler on its own object; one stroke at a time,
// drawn one sorting order below the outline sheet. It also fills the dock's sticker slots and
// refills a slot whose sticker is taken. On destroy it removes the shared minigame dispatcher,
// so the next scene starts with a fresh one.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "minigames/decorate/painted_surface.h"
#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/render/gradient.h"
#include "toy/render/line_renderer.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/tween/tween_handle.h"

class NailStickers;
class TouchHandler;

class DecorateController : public toy::Behaviour {
    TOY_TYPE(DecorateController)

public:
    static constexpr int kStickerTool = 4;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // Bound to the dock's buttons.
    void SetDrawType(int type);
    void SelectColor(int color);
    void SetPolishParticlePos(toy::Ref<toy::SceneObject> polish);
    void PlayPolishParticle();

    void onTouchBegan(int finger, toy::Vec2 position);
    void onTouchMoved(int finger, toy::Vec2 position);
    void onTouchEnded(int finger, toy::Vec2 position);
    void onTouchStationary(int finger, toy::Vec2 position);

    // Stickers: a copy of template `sticker` in dock slot `position`.
    void spawnSticker(int sticker, int position);
    void SpawnStickersInit();
    bool canDragStickers() { return canDraw; }
    void draggedCallback(int who, int position) { spawnSticker(who, position); }
    toy::Transform* nailPolishCallback() { return stickersOnPhoneParent.get(); }
    bool isFingerInUse(int finger) const;
    // Gives the current stroke the spray colour (the position is not used).
    void PaintHair(toy::Vec2 positionPaint, toy::Color ColorPaint);

    // Set in the scene.
    toy::Ref<toy::SpriteRenderer> spriteRendererSheet;
    toy::Ref<toy::Transform> cursor;
    toy::Ref<toy::Transform> nailStickersParent;
    toy::Ref<toy::Transform> stickersOnPhoneParent;
    toy::Ref<toy::Transform> nailsParent;
    std::vector<toy::Ref<NailStickers>> nailStickers;
    std::vector<toy::Ref<toy::Transform>> stickerPositions;
    toy::Ref<toy::ParticleSystem> particleSelectPolish;
    toy::Ref<toy::ParticleSystem> particleSpray;
    toy::Color colorGrad = toy::Color::white();
    std::vector<toy::Color> colors;
    std::vector<toy::Color> colorsSpray;
    toy::Ref<toy::AudioSource> audioSourceDrawSound;
    std::vector<std::shared_ptr<toy::AudioClip>> audioClipsDraws;
    bool canDraw = false;

    // Kept by the code.
    int drawType = 0;
    toy::Ref<toy::LineRenderer> actualLine;
    int actualColor = 0;
    int actualColorCrayon = 0;
    int actualColorSpray = 0;
    int fingerId = -1;
    // The strokes still kept as lines, oldest first; the others are baked into `surfaces`.
    std::vector<toy::Ref<toy::LineRenderer>> Lines;
    // How many finished strokes stay lines. A line builds its triangles again every frame, so
    // each stroke is baked into the pictures of the surfaces under it when its finger lifts;
    // tests keep some to look at them.
    int liveStrokes = 0;
    // The pictures of the surfaces (the sprites of the objects tagged "Nail"), made when the
    // first stroke is baked and kept at the size the camera shows them.
    std::vector<PaintedSurface> surfaces;
    bool surfacesSought = false;
    float zPosLine = 0;
    toy::Gradient gradientColor;
    std::array<toy::Gradient::ColorKey, 2> gradientColors;
    std::array<toy::Gradient::AlphaKey, 2> gradientAlphas;
    toy::Ref<toy::Transform> polish;
    bool firstSpawn = true;
    toy::Vec2 originPosCursor{0, 0};

private:
    void Init();
    void spraySetUp();
    void createLine(toy::Vec2 position);
    void bakeOldStrokes();
    void findSurfaces();
    // Window pixels a world unit through the main camera; 0 without one.
    float drawnPixelsPerUnit();
    // All that a touch needs to paint: painting on, a "Nail" under it, a colour, a free finger.
    bool mayPaint(int finger, toy::Vec2 position);
    // colours[actualColor], or none with a warning naming the table.
    const toy::Color* currentColor(const std::vector<toy::Color>& table, const char* tableName) const;
    void setDrawClip(size_t index);
    void moveCursor(toy::Vec2 position);
    toy::TweenHandle fadeDrawSound(float volume, float seconds);
    TouchHandler* touchHandler() const;
};

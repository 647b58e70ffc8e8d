// NailStickers: a sticker the child drags out of the dock's strip and lets go of on a surface
// (a collider tagged "Nail") to stick it there, above every sticker stuck before, or anywhere
// else to throw it away. While dragged it is on the raycast-ignoring layer, the strip does not
// scroll sideways and its finger paints nothing. A stuck sticker can be dragged again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "input/drag_game_object.h"
#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/routine.h"
#include "toy/scene/run_static.h"
#include "toy/ui/scroll_view.h"

class NailStickers : public DragGameObject {
    TOY_TYPE(NailStickers)

public:
    using CanDragCallback = std::function<bool()>;
    using DraggedCallback = std::function<void(int whoIm, int position)>;
    using EndDragCallback = std::function<void()>;
    using NailPolishCallback = std::function<toy::Transform*()>;

    // Fingers that hold a sticker now.
    static inline toy::RunStatic<std::vector<int>> ignoreFingers;
    // The sorting order of the sticker stuck last.
    static inline toy::RunStatic<int> nailSortingOrder{30};

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onEnable() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchMoved(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    void setCanDragCallback(CanDragCallback callback) { canDragCallback = std::move(callback); }
    void setEndDragCallback(EndDragCallback callback) { endDragCallback = std::move(callback); }
    void setDraggedCallback(DraggedCallback callback) { draggedCallback = std::move(callback); }
    void setNailPolishCallback(NailPolishCallback callback) { nailPolishCallback = std::move(callback); }

    // Set in the scene.
    toy::Ref<toy::ScrollView> scroll;
    toy::Ref<toy::AudioSource> audioSource;
    std::shared_ptr<toy::AudioClip> audioClipTap;
    std::shared_ptr<toy::AudioClip> audioClipPlace;
    toy::Ref<toy::ParticleSystem> particles;
    toy::Ref<toy::ParticleSystem> particlePlace;
    toy::Ref<toy::Transform> stickersParent;
    toy::Ref<toy::Transform> cursor;

    // The dock slot it was made for, and its template's index.
    int position = 0;
    int whoIm = 0;
    toy::Ref<toy::SpriteRenderer> spriteRenderer;
    CanDragCallback canDragCallback;
    EndDragCallback endDragCallback;
    DraggedCallback draggedCallback;
    NailPolishCallback nailPolishCallback;
    toy::Vec2 originScale{1, 1};
    bool canDrag = false;

private:
    toy::Routine appear();
    void stick();
    void throwAway();
    void moveCursor(toy::Vec2 where);
    void setScrolling(bool on);
    void playOnce(const std::shared_ptr<toy::AudioClip>& clip);
    // A surface anywhere under the point, also below other stickers.
    bool surfaceUnder(toy::Vec2 point);
};

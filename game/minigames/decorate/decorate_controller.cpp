/*
 * Turns touches on objects tagged "Nail" into line strokes with sound and spray particles, and
 * sets out draggable sticker copies. The chosen tool and colour decide how a stroke looks; a touch
 * first passes mayPaint, the first move creates the line and later moves extend it. `fingerId`
 * names the finger that owns the stroke, with -1 for none. When a finger lifts, the oldest strokes
 * beyond `liveStrokes` are painted into the surfaces' pictures and their line objects destroyed,
 * which keeps the number of lines bounded where such a picture exists.
 */
#include "minigames/decorate/decorate_controller.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "input/touch_handler.h"
#include "input/touch_handler_extended.h"
#include "minigames/decorate/game_controller_diy_phone_case.h"
#include "minigames/decorate/nail_stickers.h"
#include "toy/core/log.h"
#include "toy/input/touch_input.h"
#include "toy/render/camera.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

namespace {

struct ToolLook {
    float startWidth, endWidth;
};

// Stroke widths of tools 0 to 3.
constexpr ToolLook kToolLooks[] = {{0.05f, 0.05f}, {0.15f, 0.15f}, {0.65f, 0.65f}, {0.5f, 0.55f}};
// These numbers are also the places in kToolLooks, so the two must stay in step.
constexpr int kPencil = 0, kCrayon = 1, kSpray = 2, kEraser = 3;
const toy::Color kPencilColor{0.5f, 0.5f, 0.5f, 1};
// The eraser removes nothing: it lays a white stroke over the paint.
const toy::Color kEraserColor{1, 1, 1, 1};
constexpr float kSprayDepth = -3;

}  // namespace

// PlayPolishParticle is also called by its name from SetPolishParticlePos, so a rename must reach
// both strings.
void DecorateController::describe(toy::Describe& d) {
    d.field("spriteRendererSheet", spriteRendererSheet)
        .field("cursor", cursor)
        .field("nailStickersParent", nailStickersParent)
        .field("stickersOnPhoneParent", stickersOnPhoneParent)
        .field("nailsParent", nailsParent)
        .field("nailStickers", nailStickers)
        .field("stickerPositions", stickerPositions)
        .field("particleSelectPolish", particleSelectPolish)
        .field("particleSpray", particleSpray)
        .field("colorGrad", colorGrad)
        .field("colors", colors)
        .field("colorsSpray", colorsSpray)
        .field("audioSourceDrawSound", audioSourceDrawSound)
        .field("audioClipsDraws", audioClipsDraws)
        .field("canDraw", canDraw)
        .method("SetDrawType", &DecorateController::SetDrawType)
        .method("SelectColor", &DecorateController::SelectColor)
        .method("SetPolishParticlePos", &DecorateController::SetPolishParticlePos)
        .method("PlayPolishParticle", &DecorateController::PlayPolishParticle)
        .method("SpawnStickersInit", &DecorateController::SpawnStickersInit);
}

void DecorateController::onCreate() {
    if (TouchHandler* handler = touchHandler()) {
        handler->touchBegan.add(this, &DecorateController::onTouchBegan);
        handler->touchMoved.add(this, &DecorateController::onTouchMoved);
        handler->touchEnded.add(this, &DecorateController::onTouchEnded);
        handler->touchStationary.add(this, &DecorateController::onTouchStationary);
    } else {
        toy::log::warning("DecorateController on '", object().path(),
                          "' needs a TouchHandler on the same object; nothing can be painted");
    }
    TouchHandlerExtended::Init();
    // The resting place to which onTouchEnded sends the cursor back.
    if (cursor) originPosCursor = {cursor->position().x, cursor->position().y};
    firstSpawn = true;
    std::string missing;
    if (!nailsParent) missing += " nailsParent";
    if (!spriteRendererSheet) missing += " spriteRendererSheet";
    if (!audioSourceDrawSound) missing += " audioSourceDrawSound";
    if (!missing.empty()) toy::log::warning("DecorateController on '", object().path(), "' lacks", missing);
}

void DecorateController::onStart() { Init(); }

void DecorateController::Init() {
    object().setActive(true);
    // Each template learns its index before spawnSticker makes copies of it.
    for (size_t i = 0; i < nailStickers.size(); ++i)
        if (NailStickers* sticker = nailStickers[i].get()) sticker->whoIm = int(i);
    fingerId = -1;
    canDraw = true;
    // Silent at the start: onTouchMoved takes volume 0 as the sign that a fade-in is due.
    if (audioSourceDrawSound) audioSourceDrawSound->setVolume(0);
    zPosLine = 0;
    *GameControllerDIYPhoneCase::CanTouchStickers = true;
    // Two keys each: colours at times 0 and 0.5, full alpha at 0 and 0.125. spraySetUp replaces
    // them once a spray colour is known.
    for (int i = 0; i < 2; ++i) {
        gradientColors[i] = {colorGrad, i * 0.5f};
        gradientAlphas[i] = {1, i * 0.125f};
    }
}

void DecorateController::onDestroy() {
    // The handler was given `this` in onCreate and must not keep calling it after this point.
    if (TouchHandler* handler = touchHandler()) handler->removeListener(this);
    toy::Ref<TouchHandlerExtended>& shared = *TouchHandlerExtended::instance;
    if (!shared) return;
    // Its object goes at the end of the frame; silenced now, it calls no listener of this scene
    // that is gone by then.
    shared->SetActive(false);
    world().destroy(&shared->object());
    // Cleared last, since the two calls above reach the object through it. From here on, code that
    // tests the instance, as spawnSticker does, finds it empty.
    shared = nullptr;
}

// Crayon and spray each remember their own colour: pick 4 with the crayon, 2 with the spray, and
// going back to the crayon brings 4 again. Pencil and eraser leave `actualColor` alone. Tools from
// kStickerTool on switch painting off.
void DecorateController::SetDrawType(int type) {
    drawType = type;
    canDraw = type < kStickerTool;
    if (type == kSpray) actualColor = actualColorSpray;
    if (type == kCrayon) {
        actualColor = actualColorCrayon;
        setDrawClip(0);
    }
    if (type == kPencil) setDrawClip(0);
    // Comes after `actualColor` has taken the spray's colour, which spraySetUp reads.
    if (type == kSpray) spraySetUp();
    if (type == kEraser) setDrawClip(1);
    // The dock is filled the first time the sticker tool is chosen; choosing it again adds no
    // second set.
    if (type == kStickerTool && firstSpawn) {
        firstSpawn = false;
        SpawnStickersInit();
    }
}

// Gives the particles the current spray colour and prepares the keys that the next spray stroke
// uses: alpha 0.7 at times 0 and 0.5. With no valid colour the previous look stays.
void DecorateController::spraySetUp() {
    const toy::Color* c = currentColor(colorsSpray, "colorsSpray");
    if (!c) return;
    if (particleSpray) particleSpray->main().startColor = *c;
    for (int i = 0; i < 2; ++i) {
        gradientColors[i] = {c->withAlpha(0.1f), i * 0.5f};
        gradientAlphas[i] = {0.7f, i * 0.5f};
    }
}

// Ignored while painting is off, so a press during sticker play does not change the remembered
// colours.
void DecorateController::SelectColor(int color) {
    if (!canDraw) return;
    actualColor = color;
    if (drawType == kSpray) {
        actualColorSpray = color;
        spraySetUp();
    } else if (drawType == kCrayon) {
        actualColorCrayon = color;
    }
}

void DecorateController::SetPolishParticlePos(toy::Ref<toy::SceneObject> pressed) {
    polish = pressed ? &pressed->transform() : nullptr;
    // Later, so that the colour chosen by the same press is in place.
    invoke("PlayPolishParticle", 0.01f);
}

// The crayon takes its colour from `colors`, every other tool from `colorsSpray`. No burst is
// shown when the index does not fit that table.
void DecorateController::PlayPolishParticle() {
    toy::ParticleSystem* burst = particleSelectPolish.get();
    if (!burst || !polish) return;
    const toy::Color* c =
        drawType == kCrayon ? currentColor(colors, "colors") : currentColor(colorsSpray, "colorsSpray");
    if (!c) return;
    burst->transform().setPosition(polish->position());
    burst->main().startColor = *c;
    burst->play();
}

// Decides whether a finger may start a stroke. A colour index of -1 blocks every tool, even pencil
// and eraser, whose strokes do not use it. Fingers listed in NailStickers::ignoreFingers are
// refused, so that dragging a sticker does not paint.
bool DecorateController::mayPaint(int finger, toy::Vec2 position) {
    if (!canDraw || actualColor == -1 || isFingerInUse(finger)) return false;
    const toy::RaycastHit2D hit = world().system<toy::TouchInput>().hitAt(position);
    return hit && hit.collider->compareTag("Nail");
}

// Only prepares the stroke with cursor and sound. `fingerId` stays -1 and no line exists until the
// finger moves, so a plain tap leaves no paint.
void DecorateController::onTouchBegan(int finger, toy::Vec2 position) {
    if (fingerId != -1 || !mayPaint(finger, position)) return;
    moveCursor(position);
    if (toy::AudioSource* sound = audioSourceDrawSound.get()) {
        // A fade-out from the last lift may still be running; left alone, it would pull the volume
        // down again and stop the sound.
        world().system<toy::TweenManager>().kill(*sound);
        sound->play();
        fadeDrawSound(0.2f, 0.5f);
    }
}

// The first move that passes mayPaint claims the finger and starts the line, which also covers a
// finger that went down outside a nail and slid onto it. Until the stroke ends, moves of other
// fingers are ignored.
void DecorateController::onTouchMoved(int finger, toy::Vec2 position) {
    if (!canDraw) return;
    if (fingerId == -1) {
        if (!mayPaint(finger, position)) return;
        moveCursor(position);
        fingerId = finger;
        createLine(position);
        if (drawType == kSpray) {
            // The colour key at time 0.5 takes the spray colour.
            const toy::Color* c = currentColor(colorsSpray, "colorsSpray");
            if (c) gradientColors[1].color = *c;
            // Set after createLine, so the gradient takes the place of the single colour given
            // there.
            gradientColor.setKeys({gradientColors.begin(), gradientColors.end()},
                                  {gradientAlphas.begin(), gradientAlphas.end()});
            if (actualLine) actualLine->setColorGradient(gradientColor);
        }
        toy::AudioSource* sound = audioSourceDrawSound.get();
        if (sound && drawType != kSpray && !sound->isPlaying()) sound->play();
        // Volume 0 means that no fade-in has taken hold yet, as when the finger slid in from
        // outside. The eraser rises to full volume, the other tools to 0.2.
        if (sound && sound->volume() == 0) fadeDrawSound(drawType == kEraser ? 1.0f : 0.2f, 0.5f);
        toy::ParticleSystem* cloud = particleSpray.get();
        // The playing cloud guards the sound as well, so both start together and once. The name
        // "spray" must match the one that onTouchEnded fades out.
        if (cloud && drawType == kSpray && !cloud->isPlaying()) {
            if (Helpers::AudioManager* audio = Helpers::AudioManager::instance->get())
                audio->PlayFadeAudio("spray", 1, 0.25f, true);
            cloud->clear();
            cloud->play();
        }
        if (cloud) cloud->transform().setPosition({position, kSprayDepth});
        return;
    }
    if (finger != fingerId) return;
    moveCursor(position);
    if (drawType == kSpray && particleSpray) particleSpray->transform().setPosition({position, kSprayDepth});
    if (toy::LineRenderer* line = actualLine.get()) {
        // The count grows first, then the new last place is filled: a line with 1 point gets count
        // 2 and the touch at index 1.
        line->setPositionCount(line->positionCount() + 1);
        line->setPosition(line->positionCount() - 1, {position, 0});
    }
}

void DecorateController::onTouchEnded(int finger, toy::Vec2 position) {
    if (cursor) cursor->setPosition({originPosCursor, 0});
    if (!canDraw) return;
    if (toy::AudioSource* sound = audioSourceDrawSound.get(); sound && sound->isPlaying()) {
        // The fade-in may still be running, and two tweens would fight over the same volume.
        world().system<toy::TweenManager>().kill(*sound);
        // A tween whose target is gone never completes, so the capture cannot dangle.
        fadeDrawSound(0, 0.5f).onComplete([sound] { sound->stop(); });
    }
    if (drawType == kSpray) {
        if (Helpers::AudioManager* audio = Helpers::AudioManager::instance->get())
            audio->StopAudioFade("spray", 0.25f);
        if (particleSpray) particleSpray->stop();
    }
    // The lift position becomes the last point, so the stroke reaches the place where the finger
    // left.
    if (finger == fingerId)
        if (toy::LineRenderer* line = actualLine.get()) {
            line->setPositionCount(line->positionCount() + 1);
            line->setPosition(line->positionCount() - 1, {position, 0});
        }
    fingerId = -1;
    bakeOldStrokes();
}

// Moves the oldest strokes into the surface pictures until `liveStrokes` remain: with 5 lines and
// a limit of 3, the first two are baked. A negative limit counts as 0 and bakes them all. Going
// from oldest to newest keeps later paint on top of earlier paint.
void DecorateController::bakeOldStrokes() {
    if (int(Lines.size()) <= std::max(liveStrokes, 0)) return;
    findSurfaces();
    // Without a surface picture to keep it, the paint stays as lines.
    if (surfaces.empty()) return;
    const float pixelsPerUnit = drawnPixelsPerUnit();
    // The scale may have changed since the surfaces were made, so it is passed on before any
    // paint.
    for (PaintedSurface& surface : surfaces) surface.follow(pixelsPerUnit);
    while (int(Lines.size()) > std::max(liveStrokes, 0)) {
        if (toy::LineRenderer* line = Lines.front().get()) {
            const toy::LineRenderer::Triangles paint = line->triangles();
            // Each surface is offered the whole stroke, because one stroke can cross several of
            // them.
            for (PaintedSurface& surface : surfaces) surface.paint(paint.vertices, paint.indices);
            // Hidden at once: it goes at the end of the frame, and must not draw twice in this one.
            line->object().setActive(false);
            world().destroy(&line->object());
        }
        // Done even when the line object is already gone; otherwise the loop would never end.
        Lines.erase(Lines.begin());
    }
}

void DecorateController::findSurfaces() {
    if (surfacesSought) return;
    // Set before the search, so an unsuccessful one is not repeated and warns once. Surfaces that
    // get the tag later are not picked up.
    surfacesSought = true;
    const float pixelsPerUnit = drawnPixelsPerUnit();
    for (toy::SceneObject* surface : world().findAllWithTag("Nail"))
        if (auto* look = surface->getComponent<toy::SpriteRenderer>())
            if (auto painted = PaintedSurface::make(*look, pixelsPerUnit))
                surfaces.push_back(std::move(*painted));
    if (surfaces.empty())
        toy::log::warning(
            "DecorateController on '", object().path(),
            "': no surface tagged \"Nail\" shows a picture to keep the paint; strokes stay lines");
}

// Gives 0 when the world has no main camera.
float DecorateController::drawnPixelsPerUnit() {
    const toy::Camera* camera = toy::Camera::main(world());
    return camera ? camera->view().pixelsPerUnit() : 0;
}

// Registered in onCreate with the other three, but a resting finger adds no point.
void DecorateController::onTouchStationary(int, toy::Vec2) {}

void DecorateController::createLine(toy::Vec2 position) {
    toy::SceneObject* stroke = world().createObject("line");
    stroke->setTag("Item");
    if (nailsParent) stroke->transform().setParent(nailsParent.get());
    auto* line = stroke->addComponent<toy::LineRenderer>();
    // SetDrawType stores any number, so the index is clamped to the table: -1 gives the pencil's
    // widths, 7 the eraser's.
    const ToolLook& look = kToolLooks[std::clamp(drawType, 0, kEraser)];
    line->setWidth(look.startWidth, look.endWidth);
    // White is also what crayon and spray fall back to when their colour index does not fit the
    // table.
    toy::Color color = drawType == kPencil ? kPencilColor : kEraserColor;
    if (drawType == kCrayon || drawType == kSpray) {
        const toy::Color* chosen =
            drawType == kCrayon ? currentColor(colors, "colors") : currentColor(colorsSpray, "colorsSpray");
        if (chosen) color = *chosen;
    }
    line->setColors(color, color);
    line->setUseWorldSpace(false);
    line->setNumCornerVertices(10);
    line->setNumCapVertices(10);
    line->setSortingLayerName("Back");
    // One below the sheet's order, so a sheet at 5 puts strokes at 4.
    if (spriteRendererSheet) line->setSortingOrder(spriteRendererSheet->sortingOrder() - 1);
    zPosLine -= 0.01f;
    line->setPositions({{position, zPosLine}});
    actualLine = line;
    // New lines go to the end; bakeOldStrokes relies on the front being the oldest.
    Lines.push_back(line);
}

// Recolours the stroke started last, if it still exists, in one even colour; the position is not
// used.
void DecorateController::PaintHair(toy::Vec2, toy::Color ColorPaint) {
    if (actualLine) actualLine->setColors(ColorPaint, ColorPaint);
}

// Slot i gets sticker i. With 6 slots and 4 stickers, four copies appear and two warnings are
// logged.
void DecorateController::SpawnStickersInit() {
    for (size_t i = 0; i < stickerPositions.size(); ++i) spawnSticker(int(i), int(i));
}

// Copies the template into a dock slot, with the slot's position and the template's rotation. The
// callbacks hold a plain `this`, so a copy may call them only while this controller exists.
void DecorateController::spawnSticker(int sticker, int position) {
    const bool known = sticker >= 0 && size_t(sticker) < nailStickers.size() && nailStickers[sticker];
    const bool placed =
        position >= 0 && size_t(position) < stickerPositions.size() && stickerPositions[position];
    if (!known || !placed) {
        toy::log::warning("DecorateController: no sticker ", sticker, " for dock slot ", position, " (",
                          nailStickers.size(), " stickers, ", stickerPositions.size(), " slots)");
        return;
    }
    const toy::SceneObject& source = nailStickers[sticker]->object();
    toy::SceneObject* copy =
        world().instantiate(source, stickerPositions[position]->position(), source.transform().rotation());
    auto* fresh = copy->getComponent<NailStickers>();
    fresh->position = position;
    copy->transform().setParent(nailStickersParent.get());
    fresh->setCanDragCallback([this] { return canDragStickers(); });
    fresh->setDraggedCallback([this](int who, int slot) { draggedCallback(who, slot); });
    fresh->setNailPolishCallback([this] { return nailPolishCallback(); });
    copy->setActive(true);
    // Handed to the dispatcher last, when slot, parent and callbacks are in place.
    if (TouchHandlerExtended* dispatcher = TouchHandlerExtended::instance->get())
        dispatcher->setTouchHandlerInterface(fresh);
}

bool DecorateController::isFingerInUse(int finger) const {
    const std::vector<int>& held = *NailStickers::ignoreFingers;
    return std::find(held.begin(), held.end(), finger) != held.end();
}

// The pointer leads into the table itself, so use it at once and do not keep it across a change of
// the table. Null, after a warning, for an index outside it, -1 included.
const toy::Color* DecorateController::currentColor(const std::vector<toy::Color>& table,
                                                   const char* tableName) const {
    if (actualColor >= 0 && size_t(actualColor) < table.size()) return &table[actualColor];
    toy::log::warning("DecorateController: no colour ", actualColor, " in ", tableName, " (", table.size(),
                      " colours)");
    return nullptr;
}

// An index without a clip leaves the previous clip in place.
void DecorateController::setDrawClip(size_t index) {
    if (!audioSourceDrawSound) return;
    if (index >= audioClipsDraws.size()) {
        toy::log::warning("DecorateController: no draw sound ", index, " in audioClipsDraws");
        return;
    }
    audioSourceDrawSound->setClip(audioClipsDraws[index]);
}

void DecorateController::moveCursor(toy::Vec2 position) {
    if (cursor) cursor->setPosition({position, 0});
}

// Callers must have checked `audioSourceDrawSound`, which is dereferenced here. The sound is the
// tween's target, which is why kill(*sound) elsewhere finds this fade.
toy::TweenHandle DecorateController::fadeDrawSound(float volume, float seconds) {
    toy::AudioSource& sound = *audioSourceDrawSound;
    return world().system<toy::TweenManager>().to<float>(
        sound, [&sound] { return sound.volume(); }, [&sound](const float& v) { sound.setVolume(v); }, volume,
        seconds);
}

TouchHandler* DecorateController::touchHandler() const { return getComponent<TouchHandler>(); }

TOY_REGISTER(DecorateController);

/*
 * Configures the canvas at creation, then adapts the home button and the camera to the orientation
 * named in the active scene. onCreate first gathers the scene name, camera, canvas and first
 * child, because CalculatePosition works from those stored values. The button and the camera are
 * handled apart, so a missing button does not keep the camera from getting its fitter. Without a
 * canvas, setup stops before either is touched.
 */
#include "shell/canvas_base_minigames.h"

#include "camera/adaptative_camera_landscape.h"
#include "camera/adaptative_camera_portrait.h"
#include "shell/scene_lookup.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/rect_layout.h"

TOY_REGISTER(CanvasBaseMinigames);

namespace {

// A corner as an anchor in fractions of the parent and an offset from it: {0, 1} with {134, -340}
// lies 134 units right of the top left and 340 below it.
struct Corner {
    toy::Vec2 anchor;
    toy::Vec2 anchoredPosition;
};
// Canvas units for the left and right corners; the scale goes with the orientation.
constexpr Corner kPortrait[2] = {{{0, 1}, {134, -340}}, {{1, 1}, {-138, -340}}};
constexpr float kPortraitScale = 1.3671f;
constexpr Corner kLandscape[2] = {{{0, 1}, {277, -531}}, {{1, 1}, {-277, -531}}};
constexpr float kLandscapeScale = 2.4f;

}  // namespace

void CanvasBaseMinigames::describe(toy::Describe& d) { d.field("position", position); }

void CanvasBaseMinigames::onCreate() {
    setEnabled(true);
    myScene = world().scenes().activeSceneName();
    myCam = SceneLookup::find(CAMERA_NAME);
    myCanvas = getComponent<toy::Canvas>();
    if (!myCanvas) {
        toy::log::error("Debe tener el componente");
        return;
    }
    myCanvas->setRenderMode(toy::CanvasRenderMode::Camera);
    if (myCam) myCanvas->setCamera(myCam->getComponent<toy::Camera>());
    if (transform().childCount() > 0) homeButton = transform().child(0);
    myCanvas->setSortingOrder(SORTING_ORDER);
    myCanvas->setSortingLayerName(SORTING_LAYER);
    CalculatePosition();
}

void CanvasBaseMinigames::CalculatePosition() {
    // The match is case-sensitive, and "Portrait" wins when a name holds both words.
    const bool portrait = myScene.find("Portrait") != std::string::npos;
    const bool landscape = !portrait && myScene.find("Landscape") != std::string::npos;
    if (!portrait && !landscape) return;
    // Custom skips only the button; the camera fitter below is still chosen. For Right in a
    // landscape scene, index 1 gives the offset {-277, -531} with scale 2.4.
    if (position != Orientation::Custom) {
        const Corner& corner = (portrait ? kPortrait : kLandscape)[position == Orientation::Left ? 0 : 1];
        placeHomeButton(corner.anchor, corner.anchoredPosition, portrait ? kPortraitScale : kLandscapeScale);
    }
    if (portrait)
        useCameraFitter<AdaptativeCameraPortrait, AdaptativeCameraLandscape>("Portrait");
    else
        useCameraFitter<AdaptativeCameraLandscape, AdaptativeCameraPortrait>("Landscape");
}

void CanvasBaseMinigames::placeHomeButton(toy::Vec2 anchor, toy::Vec2 anchoredPosition, float scale) {
    if (!homeButton || !homeButton->rect()) {
        toy::log::warning("CanvasBaseMinigames: '", name(),
                          "' has no home button (a UI element as first child)");
        return;
    }
    // Equal minimum and maximum anchors pin the button to one point, so it does not stretch with
    // its parent. They are set first because the anchored position is measured from them.
    toy::RectLayout::setAnchors(*homeButton, anchor, anchor);
    toy::RectLayout::setAnchoredPosition(*homeButton, anchoredPosition);
    homeButton->setLocalScale({scale, scale, 0});
}

// Leaves the camera with Wanted and without Unwanted. A repeated call adds no second fitter, and
// the log line appears only when one is added.
template <class Wanted, class Unwanted>
void CanvasBaseMinigames::useCameraFitter(const char* logLine) {
    if (!myCam) {
        toy::log::warning("CanvasBaseMinigames: no '", CAMERA_NAME, "' to fit");
        return;
    }
    if (!myCam->getComponent<Wanted>()) {
        myCam->addComponent<Wanted>();
        toy::log::info(logLine);
    }
    // Off at once, so that it fits nothing more before it goes at the end of the frame.
    if (auto* unwanted = myCam->getComponent<Unwanted>()) {
        unwanted->setEnabled(false);
        world().destroy(unwanted);
    }
}

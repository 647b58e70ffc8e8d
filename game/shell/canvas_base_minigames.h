// CanvasBaseMinigames: the canvas of a minigame scene, drawn through "Main Camera" in front
// of the scene ("FrontUI", order 999). In a scene whose name holds "Portrait" or "Landscape"
// it puts its first child (the home button) in the chosen top corner and gives the camera
// the matching fitter; other scenes, and the `Custom` corner, keep the button as placed.
#pragma once

#include <string>

#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/ui/canvas.h"

class CanvasBaseMinigames : public toy::Behaviour {
    TOY_TYPE(CanvasBaseMinigames)

public:
    enum class Orientation { Left = 0, Right = 1, Custom = 2 };

    static constexpr const char* CAMERA_NAME = "Main Camera";
    static constexpr const char* SORTING_LAYER = "FrontUI";
    static constexpr int SORTING_ORDER = 999;

    void describe(toy::Describe& d) override;
    void onCreate() override;

    // Lays out the home button and the camera fitter for the scene's name.
    void CalculatePosition();

    toy::Ref<toy::Canvas> myCanvas;
    toy::Ref<toy::SceneObject> myCam;
    std::string myScene;
    toy::Ref<toy::Transform> homeButton;
    Orientation position = Orientation::Left;

private:
    void placeHomeButton(toy::Vec2 anchor, toy::Vec2 anchoredPosition, float scale);
    template <class Wanted, class Unwanted>
    void useCameraFitter(const char* logLine);
};

TOY_ENUM_NAMES(CanvasBaseMinigames::Orientation, "Left", "Right", "Custom");

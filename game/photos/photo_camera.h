// PhotoCamera: takes a photo of what the child made and keeps it in the photo album (the
// World's photos folder). The photo shows only `subjects` (the customer and her hair, the
// painted nails and case) as they stand, so covers, tools and buttons over them stay out:
// a `size` world area centred on this object, `pixelWidth` pixels wide, on `background`.
// TakePhoto() is bound to a button or called by the game; with a `flash` sprite the screen
// flashes white and a `shutter` source plays. A photo just like the last one this camera
// kept (nothing changed since) is not kept twice. A photo that cannot be kept is one log
// line and the game goes on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "toy/audio/audio_source.h"
#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/render/snapshot.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class PhotoCamera : public toy::Behaviour {
    TOY_TYPE(PhotoCamera)

public:
    void describe(toy::Describe& d) override;

    void TakePhoto();
    // What TakePhoto() draws: the area, size, background and subjects.
    toy::Snapshot framing() const;

    std::vector<toy::Ref<toy::SceneObject>> subjects;
    toy::Vec2 size{8, 8};
    int pixelWidth = 720;
    toy::Color background = toy::Color::white();
    // The first word of the file's name: what the photo shows.
    std::string label = "photo";
    toy::Ref<toy::SpriteRenderer> flash;
    toy::Ref<toy::AudioSource> shutter;

    // The file the last photo went to; empty when none was kept.
    std::filesystem::path lastPhoto;

private:
    void flashScreen();

    size_t lastKept_ = 0;  // hash of the last picture kept; 0: none yet
};

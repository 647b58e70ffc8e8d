// PhotoGallery: the grown-ups' look at the photos the game kept (the photo album in the
// World's photos folder), newest first, as a grid of thumbnails in a scroll view. A tap on
// one shows it large in `viewer`; a tap there, or its close button, goes back to the grid.
// Open() shows the gallery and loads the thumbnails one a frame, so a full album opens at
// once and fills in; Close() hides it and lets every picture go. At most `maxPhotos` are
// shown. With no photos `emptyNote` says so. A photo that cannot be read is left out.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/routine.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"
#include "toy/ui/ui_image.h"

class PhotoGallery : public toy::Behaviour {
    TOY_TYPE(PhotoGallery)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;

    void Open();
    void Close();
    // The photo at `index` of the grid, large.
    void Show(int index);
    void CloseViewer();

    // The scroll view's content, stretched across it and anchored at its top: the grid is
    // laid out on it, as many columns as fit, and it grows to the grid's height.
    toy::Ref<toy::Transform> content;
    // A hidden thumbnail to copy: a button whose child "Picture" shows the photo. The copies
    // are named "Photo0", "Photo1"... in grid order.
    toy::Ref<toy::SceneObject> thumbnailTemplate;
    toy::Ref<toy::SceneObject> emptyNote;
    toy::Ref<toy::SceneObject> viewer;
    toy::Ref<toy::UiImage> viewerPicture;
    toy::Vec2 cellSize{360, 300};
    float spacing = 40;
    int maxPhotos = 48;
    // The longest side of a thumbnail's picture, in pixels.
    int thumbnailPixels = 256;

    // What the grid shows, newest first.
    const std::vector<std::filesystem::path>& shown() const { return files_; }
    int thumbnailsLoaded() const { return int(thumbnails_.size()); }

private:
    toy::Routine loadThumbnails();
    void place(toy::SceneObject& thumbnail, int index) const;
    int columns() const;
    void clearGrid();

    std::vector<std::filesystem::path> files_;
    std::vector<toy::Ref<toy::SceneObject>> thumbnails_;
    int columns_ = 1;
};

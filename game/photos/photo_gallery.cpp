/*
 * Lists the album's files, builds a grid of thumbnails over several frames and shows one photo
 * large on demand. Opening empties the grid, fetches the list and starts a routine that sizes the
 * content, then loads, shrinks and places one photo a frame. The grid and the viewer share
 * `files_`: a thumbnail's button passes its position in that list to Show, which loads the file
 * again. The column count is worked out once per load, so its cells line up.
 */
#include "photos/photo_gallery.h"

#include <algorithm>
#include <cmath>

#include "toy/render/photo_album.h"
#include "toy/render/sprite.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/button.h"
#include "toy/ui/rect_layout.h"

TOY_REGISTER(PhotoGallery);

namespace {

// The picture at most `longest` pixels a side, its shape kept.
toy::Image thumbnailOf(const toy::Image& photo, int longest) {
    // Capped at 1, so small photos are not enlarged. With `longest` 256, a 1024 by 512 photo gets
    // 0.25 and becomes 256 by 128; a very thin side that would round to 0 stays 1 pixel.
    const float scale = std::min(1.0f, float(longest) / float(std::max(photo.width(), photo.height())));
    if (scale >= 1) return photo;
    return photo.resized(std::max(1, int(std::lround(photo.width() * scale))),
                         std::max(1, int(std::lround(photo.height() * scale))));
}

toy::UiImage* pictureOf(toy::SceneObject& thumbnail) {
    for (toy::Transform* child : thumbnail.transform().children())
        if (child->object().name() == "Picture") return child->object().getComponent<toy::UiImage>();
    return nullptr;
}

}  // namespace

void PhotoGallery::describe(toy::Describe& d) {
    d.field("content", content)
        .field("thumbnailTemplate", thumbnailTemplate)
        .field("emptyNote", emptyNote)
        .field("viewer", viewer)
        .field("viewerPicture", viewerPicture)
        .field("cellSize", cellSize)
        .field("spacing", spacing)
        .field("maxPhotos", maxPhotos)
        .field("thumbnailPixels", thumbnailPixels);
    d.method("Open", &PhotoGallery::Open)
        .method("Close", &PhotoGallery::Close)
        .method("Show", &PhotoGallery::Show)
        .method("CloseViewer", &PhotoGallery::CloseViewer);
}

void PhotoGallery::onCreate() {
    if (thumbnailTemplate) thumbnailTemplate->setActive(false);
    if (viewer) viewer->setActive(false);
}

void PhotoGallery::Open() {
    object().setActive(true);
    clearGrid();
    CloseViewer();
    files_ = toy::PhotoAlbum(world().photosFolder()).photos();
    // The list is newest first, so the cut drops the oldest; a negative limit counts as 0.
    if (int(files_.size()) > maxPhotos) files_.resize(size_t(std::max(maxPhotos, 0)));
    if (emptyNote) emptyNote->setActive(files_.empty());
    // Reopening during a load must end the earlier routine, or both would add thumbnails to the
    // same grid.
    stopRoutine("LoadThumbnails");
    startRoutine("LoadThumbnails", loadThumbnails());
}

void PhotoGallery::Close() {
    stopRoutine("LoadThumbnails");
    CloseViewer();
    clearGrid();
    object().setActive(false);
}

toy::Routine PhotoGallery::loadThumbnails() {
    // A frame first, so that the canvas has laid the gallery out at the screen's size.
    co_await toy::nextFrame();
    if (!thumbnailTemplate || !content) co_return;
    columns_ = columns();
    // Rounds up, so a part-filled row counts: 7 photos in 3 columns give (7 + 2) / 3 = 3 rows. At
    // the default sizes the content is then 3 * 340 + 40 = 1060 high.
    const int rows = (int(files_.size()) + columns_ - 1) / columns_;
    toy::RectLayout::setSizeDelta(*content, {0, rows * (cellSize.y + spacing) + spacing});
    for (size_t i = 0; i < files_.size(); ++i) {
        if (i > 0) co_await toy::nextFrame();
        // Checked again after each wait, since either object may have gone in the meantime.
        if (!thumbnailTemplate || !content) co_return;
        const auto photo = toy::PhotoAlbum::load(files_[i]);
        // `i` still counts a skipped photo, so the name, cell and button index of later ones keep
        // matching `files_`.
        if (!photo) continue;
        toy::SceneObject* thumbnail = world().instantiate(*thumbnailTemplate, content.get());
        thumbnail->setName("Photo" + std::to_string(i));
        thumbnail->setActive(true);
        if (toy::UiImage* picture = pictureOf(*thumbnail))
            picture->setSprite(toy::Sprite::fromImage(thumbnailOf(*photo, thumbnailPixels)));
        if (auto* button = thumbnail->getComponent<toy::Button>()) {
            const int index = int(i);
            button->onClick.add([this, index] { Show(index); }, this);
        }
        place(*thumbnail, int(i));
        thumbnails_.push_back(thumbnail);
    }
}

int PhotoGallery::columns() const {
    if (!content) return 1;
    const float width = toy::RectLayout::size(*content).x;
    // Leaves one spacing at each side: a width of 1240 gives (1240 - 40) / 400 = 3 columns. The
    // minimum of 1 also keeps the divisions by the column count valid.
    return std::max(1, int((width - spacing) / (cellSize.x + spacing)));
}

void PhotoGallery::place(toy::SceneObject& thumbnail, int index) const {
    const int perRow = columns_;
    const int column = index % perRow, row = index / perRow;
    // The grid centred across the content, from its top.
    const float gridWidth = perRow * cellSize.x + (perRow - 1) * spacing;
    toy::Transform& cell = thumbnail.transform();
    toy::RectLayout::setAnchors(cell, {0.5f, 1}, {0.5f, 1});
    toy::RectLayout::setPivot(cell, {0.5f, 0.5f});
    toy::RectLayout::setSizeDelta(cell, cellSize);
    // With 3 columns at the default sizes the grid is 1160 wide, so the cell centres lie at x
    // -400, 0 and 400. The anchor is the top edge, so y runs negative: -190 for the first row,
    // -530 for the second.
    toy::RectLayout::setAnchoredPosition(cell,
                                         {-gridWidth / 2 + cellSize.x / 2 + column * (cellSize.x + spacing),
                                          -spacing - cellSize.y / 2 - row * (cellSize.y + spacing)});
}

void PhotoGallery::Show(int index) {
    if (!viewer || index < 0 || index >= int(files_.size())) return;
    const auto photo = toy::PhotoAlbum::load(files_[size_t(index)]);
    if (!photo) return;
    if (viewerPicture) viewerPicture->setSprite(toy::Sprite::fromImage(*photo));
    viewer->setActive(true);
}

void PhotoGallery::CloseViewer() {
    // Drops the viewer's hold on the full-size picture, which would otherwise last while the
    // viewer is hidden.
    if (viewerPicture) viewerPicture->setSprite(nullptr);
    if (viewer) viewer->setActive(false);
}

void PhotoGallery::clearGrid() {
    for (auto& thumbnail : thumbnails_)
        if (thumbnail) world().destroy(thumbnail.get());
    thumbnails_.clear();
}

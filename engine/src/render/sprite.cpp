/*
 * Builds sprites from images, shapes or JSON and decides when a shape's pixels exist. An image
 * sprite gets its texture at once; a shape sprite keeps the shape and rasterizes it on the first
 * texture() call, unless prepare() has handed that work to a background job, whose result
 * texture() then collects. shapeTexture() keeps a separate list of the shape drawn at other sizes.
 * onSceneChanged() drops pixels not asked for since the previous change, so prepare() has to mark
 * what the coming scene needs before that call.
 */
#include "toy/render/sprite.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "toy/core/background_job.h"
#include "toy/core/json_values.h"
#include "toy/core/log.h"
#include "toy/storage/content_path.h"

namespace toy {
namespace {

// Detail enough for friendly edges without big textures: no side over this many pixels.
constexpr float kMaxShapePixels = 1024;

// An extension other than .json means a picture path. Otherwise a definition wins over a picture:
// "hero" tries hero.json, then hero.png.
std::shared_ptr<Sprite> loadNamed(const std::string& name, const std::filesystem::path& root) {
    const auto inside = pathInside(root, name, "content error: sprite");
    if (!inside) return nullptr;
    const std::filesystem::path& base = *inside;
    if (base.has_extension() && base.extension() != ".json") return Sprite::fromJson({{"image", name}}, root);
    const std::filesystem::path json =
        base.has_extension() ? base : std::filesystem::path(base.string() + ".json");
    if (std::filesystem::exists(json)) {
        std::ifstream in(json);
        // With exceptions turned off, malformed text gives a discarded value, which the next check
        // catches.
        const nlohmann::json def = nlohmann::json::parse(in, nullptr, false);
        if (def.is_discarded() || !def.is_object()) {
            log::warning("sprite file ", json.string(), " is not a JSON object");
            return nullptr;
        }
        // Only an object gets this far, so fromJson cannot come back here and a file cannot name
        // itself forever.
        return Sprite::fromJson(def, root);
    }
    if (std::filesystem::exists(base.string() + ".png"))
        return Sprite::fromJson({{"image", name + ".png"}}, root);
    log::warning("no sprite \"", name, "\" under ", root.string());
    return nullptr;
}

// The constant exists to run the registration during static initialization.
const bool registered = [] {
    Assets::addLoader<Sprite>([](const nlohmann::json& def, AssetContext& context) {
        return Sprite::fromJson(def, context.contentRoot);
    });
    // Reading a sprite needs its definition and files only, so it may be read off the frame.
    Assets::addPreparer<Sprite>(&Sprite::fromJson);
    return true;
}();

}  // namespace

std::shared_ptr<Sprite> Sprite::fromImage(Image image, float pixelsPerUnit, Vec2 pivot) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    // 200 by 100 pixels at 100 per unit make 2 by 1 units. The image is measured before it is
    // moved into the texture.
    sprite->size_ = Vec2(image.width(), image.height()) / sprite->pixelsPerUnit_;
    sprite->pivot_ = pivot;
    sprite->texture_ = Texture::create(std::move(image));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::withSize(Image image, Vec2 size, Vec2 pivot) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->size_ = size;
    sprite->pivot_ = pivot;
    // The density follows from the width alone: 128 pixels across 2 units give 64, whatever the
    // height.
    sprite->pixelsPerUnit_ = size.x > 0 ? float(image.width()) / size.x : kDefaultPixelsPerUnit;
    sprite->texture_ = Texture::create(std::move(image));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromShape(Shape shape, float pixelsPerUnit, Vec2 pivot) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->size_ = shape.size;
    sprite->pivot_ = pivot;
    // The longer side sets the limit: 8 by 2 units at 200 per unit would be 1600 pixels wide, so
    // the density drops to 1024 / 8 = 128.
    const float largest = std::max(shape.size.x, shape.size.y);
    sprite->pixelsPerUnit_ =
        std::min(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit, kMaxShapePixels / largest);
    // A plain rectangle is one colour all over: a few texels show it as well as a thousand.
    const bool plain = shape.kind == ShapeKind::Rectangle && shape.label.empty() && shape.picture.empty() &&
                       (shape.outline.a <= 0 || shape.outlineWidth <= 0);
    // The longer side becomes 4 pixels: 8 by 2 units get a density of 0.5.
    if (plain) sprite->pixelsPerUnit_ = 4 / largest;
    sprite->shape_ = std::move(shape);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromJson(const nlohmann::json& def,
                                         const std::filesystem::path& contentRoot) {
    if (def.is_string()) return loadNamed(def.get<std::string>(), contentRoot);
    if (!def.is_object()) {
        log::warning("a sprite is a name or an object, not ", def.dump());
        return nullptr;
    }
    // A bad pivot or density falls back to its default with a warning; a bad picture or shape
    // below costs the whole sprite.
    Vec2 pivot(0.5f);
    if (def.contains("pivot")) {
        const auto read = json_values::vec2(def["pivot"]);
        if (!read) log::warning("bad pivot in sprite ", def.dump(), "; using the centre");
        pivot = read.value_or(pivot);
    }
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    if (def.contains("pixelsPerUnit")) {
        if (def["pixelsPerUnit"].is_number() && def["pixelsPerUnit"].get<float>() > 0)
            pixelsPerUnit = def["pixelsPerUnit"].get<float>();
        else
            log::warning("bad pixelsPerUnit in sprite ", def.dump(), "; using ", kDefaultPixelsPerUnit);
    }
    // "image" wins when a definition also has "shape" or "picture".
    if (def.contains("image")) {
        if (!def["image"].is_string()) {
            log::warning("\"image\" is not a path in sprite ", def.dump());
            return nullptr;
        }
        const auto file = pathInside(contentRoot, def["image"].get<std::string>(), "content error: image");
        auto image = file ? Image::load(file->string()) : std::nullopt;
        if (!image) return nullptr;
        return fromImage(std::move(*image), pixelsPerUnit, pivot);
    }
    if (def.contains("shape") || def.contains("picture")) {
        auto shape = Shape::fromJson(def);
        if (!shape) return nullptr;
        return fromShape(std::move(*shape), pixelsPerUnit, pivot);
    }
    log::warning("a sprite needs \"image\" or \"shape\": ", def.dump());
    return nullptr;
}

const std::shared_ptr<Texture>& Sprite::texture() const {
    if (!texture_ && preparing_) {
        preparing_->run();  // done already, waited for, or made here
        preparing_->deliverLog();
        if (prepared_ && !prepared_->empty()) texture_ = Texture::create(std::move(*prepared_));
        // Dropped even when the job gave an empty image; texture_ is then still unset and the
        // shape is rasterized below.
        preparing_.reset();
        prepared_.reset();
    }
    if (!texture_ && shape_) texture_ = Texture::create(shape_->rasterize(pixelsPerUnit_));
    usedSinceSceneChange_ = true;
    return texture_;
}

std::shared_ptr<Texture> Sprite::shapeTexture(Vec2 units, float pixelsPerUnit) const {
    if (!shape_) return texture();
    // Sizes match exactly, so the slightest change of units or density makes a new entry.
    auto found = std::find_if(sized_.begin(), sized_.end(), [&](const Sized& s) {
        return s.units == units && s.pixelsPerUnit == pixelsPerUnit;
    });
    Sized entry;
    if (found != sized_.end()) {
        // The list runs from least to most recently used: a hit is taken out and put back at the
        // end, so a full list loses its front entry.
        entry = std::move(*found);
        sized_.erase(found);
    } else {
        Shape shape = *shape_;
        shape.size = units;
        entry = {units, pixelsPerUnit, Texture::create(shape.rasterize(pixelsPerUnit)), false};
        if (sized_.size() >= kSizesKept) sized_.erase(sized_.begin());
    }
    entry.used = true;
    sized_.push_back(std::move(entry));
    return sized_.back().texture;
}

// Null means there is nothing to wait for: no shape, or a texture already made. Repeated calls
// share one job until texture() collects it.
std::shared_ptr<BackgroundJob> Sprite::prepare() {
    if (!shape_) return nullptr;
    // What the scene to come draws stays through the change.
    usedSinceSceneChange_ = true;
    for (Sized& s : sized_) s.used = true;
    if (texture_) return nullptr;
    if (preparing_) return preparing_;
    prepared_ = std::make_shared<Image>();
    // The job has its own copy of the shape: the sprite may go while it runs.
    preparing_ = std::make_shared<BackgroundJob>(
        "sprite " + assetName(), [shape = *shape_, pixelsPerUnit = pixelsPerUnit_, out = prepared_] {
            *out = shape.rasterize(pixelsPerUnit);
        });
    return preparing_;
}

// Prefab templates and persistent objects keep their sprites for the whole run; the pixels of
// the shapes among them that the last scene did not draw need not stay as well. Pixels being
// made off the frame stay until the job is over.
void Sprite::onSceneChanged() {
    // Image sprites are left alone, having no shape to make their pixels from again.
    if (shape_ && !usedSinceSceneChange_ && !(preparing_ && !preparing_->done())) {
        texture_.reset();
        preparing_.reset();
        prepared_.reset();
    }
    usedSinceSceneChange_ = false;
    std::erase_if(sized_, [](const Sized& s) { return !s.used; });
    // Each size must be asked for again, or marked by prepare(), to outlast the next change.
    for (Sized& s : sized_) s.used = false;
}

}  // namespace toy

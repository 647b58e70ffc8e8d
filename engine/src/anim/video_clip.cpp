/*
 * Turns a JSON description of timed frames, each a background with layers of shapes and images,
 * into a clip whose frames are composed into sprites. Loading sorts the frames by time, which the
 * lookup by time depends on. Pictures are made on first request, or all at once ahead of playback,
 * and kept with a note of whether they are fully opaque. A copy of the clip with other label words
 * keeps the pictures the words do not touch.
 */
#include "toy/anim/video_clip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "anim_json.h"
#include "toy/core/json_values.h"
#include "toy/core/log.h"
#include "toy/storage/content_path.h"

namespace toy {
namespace {

using Json = nlohmann::json;
constexpr float kMaxPixels = 2048;

}  // namespace

// Finds the first frame that starts after the time and steps back one. With frames at 0, 1 and 2,
// time 1 finds index 2 and gives 1. A time before the first frame gives 0.
int VideoClip::frameAt(float time) const {
    const auto next = std::upper_bound(frames_.begin(), frames_.end(), time,
                                       [](float t, const Frame& f) { return t < f.time; });
    return std::max(0, int(next - frames_.begin()) - 1);
}

void VideoClip::compose() const {
    for (size_t i = 0; i < frames_.size(); ++i) picture(int(i));
}

// Fills the cache from a const method. The index is not checked, so it must be that of an existing
// frame. Both lists get their full size at once, before a slot is handed out by reference.
const std::shared_ptr<Sprite>& VideoClip::picture(int frame) const {
    if (pictures_.size() != frames_.size()) {
        pictures_.resize(frames_.size());
        opaque_.resize(frames_.size());
    }
    auto& slot = pictures_[frame];
    if (!slot) {
        slot = composeFrame(frames_[frame]);
        const std::vector<uint8_t>& bytes = slot->texture()->image().bytes();
        bool all = true;
        // Looks at the fourth byte of each pixel, its alpha, and stops at the first that is not
        // 255.
        for (size_t i = 3; i < bytes.size() && all; i += 4) all = bytes[i] == 255;
        opaque_[size_t(frame)] = all;
    }
    return slot;
}

// The new clip starts as a copy of this one, with whatever pictures are composed so far. A frame
// loses its picture only if one of its words really changes; it is then composed again on the next
// request.
std::shared_ptr<VideoClip> VideoClip::withWords(
    const std::function<std::optional<std::string>(const std::string& key)>& words) const {
    auto clip = std::make_shared<VideoClip>(*this);
    for (size_t i = 0; i < clip->frames_.size(); ++i)
        for (Layer& layer : clip->frames_[i].layers) {
            if (!layer.shape || layer.labelKey.empty()) continue;
            auto word = words(layer.labelKey);
            if (!word || *word == layer.shape->label) continue;
            layer.shape->label = std::move(*word);
            // A clip not composed yet has no slots here, hence the bounds test.
            if (i < clip->pictures_.size()) clip->pictures_[i].reset();  // composed with the old word
        }
    return clip;
}

bool VideoClip::opaque(int frame) const {
    // Has to run first: it sizes the list of flags and sets this frame's.
    picture(frame);
    return opaque_[size_t(frame)];
}

std::shared_ptr<Sprite> VideoClip::composeFrame(const Frame& frame) const {
    const int width = int(size_.x * pixelsPerUnit_), height = int(size_.y * pixelsPerUnit_);
    Image picture(width, height, frame.background);
    for (const Layer& layer : frame.layers) {
        // Shapes are rasterized at the clip's resolution, while images go in at their own pixel
        // size.
        const Image drawn = layer.shape ? layer.shape->rasterize(pixelsPerUnit_) : *layer.image;
        // Positions are in units from the clip's centre with y up, and pixels count from the top
        // left. In a 320 by 160 picture at 32 pixels per unit, a 64 by 64 layer at (2, 1) lands at
        // x = 160 + 64 - 32 = 192 and y = 80 - 32 - 32 = 16.
        const int x = int(width / 2.0f + layer.position.x * pixelsPerUnit_ - drawn.width() / 2.0f);
        const int y = int(height / 2.0f - layer.position.y * pixelsPerUnit_ - drawn.height() / 2.0f);
        picture.blend(drawn, x, y);
    }
    return Sprite::fromImage(std::move(picture), pixelsPerUnit_);
}

std::shared_ptr<VideoClip> VideoClip::fromJson(const Json& source, const std::filesystem::path& root) {
    std::string where = "inline video";
    Json def;
    if (source.is_string()) {
        where = "video '" + source.get<std::string>() + "'";
        auto doc = anim_json::loadNamed(root, "videos", source.get<std::string>(), "video");
        if (!doc) return nullptr;
        def = std::move(*doc);
    } else if (source.is_object()) {
        def = source;
    } else {
        log::warning("a video is a name or a description, not ", source.dump());
        return nullptr;
    }

    auto clip = std::make_shared<VideoClip>();
    if (def.contains("size")) {
        const auto size = json_values::vec2(def["size"]);
        if (!size || size->x <= 0 || size->y <= 0) log::warning(where, ": bad size ", def["size"].dump());
        if (size && size->x > 0 && size->y > 0) clip->size_ = *size;
    }
    const float ppu = anim_json::number(def, "pixelsPerUnit", 32, where).value_or(32);
    const float largest = std::max(clip->size_.x, clip->size_.y);
    // The upper limit follows from the longer side: a clip of 128 by 64 units allows 2048 / 128 =
    // 16, so the default 32 is cut to 16 and the pictures are 2048 by 1024.
    clip->pixelsPerUnit_ = std::clamp(ppu, 1.0f, kMaxPixels / largest);
    Color background = Color::black();
    if (def.contains("background")) {
        const auto color = json_values::color(def["background"]);
        if (!color) log::warning(where, ": bad background ", def["background"].dump());
        background = color.value_or(background);
    }

    for (const Json& f : def.value("frames", Json::array())) {
        // A frame without a time starts at 0; one that is no object, or whose time is not a
        // number, is left out.
        const auto time = f.is_object() ? anim_json::number(f, "time", 0, where) : std::nullopt;
        if (!time) {
            log::warning(where, ": a frame is {\"time\", \"layers\"}, not ", f.dump());
            continue;
        }
        Frame frame;
        frame.time = std::max(0.0f, *time);
        frame.background = background;
        if (f.contains("background")) {
            const auto color = json_values::color(f["background"]);
            if (!color) log::warning(where, ": bad background ", f["background"].dump());
            frame.background = color.value_or(background);
        }
        const Json layers = f.value("layers", Json::array());
        if (!layers.is_array()) log::warning(where, ": \"layers\" is a list, not ", layers.dump());
        for (const Json& l : layers.is_array() ? layers : Json::array()) {
            Layer layer;
            if (l.is_object() && l.contains("position"))
                layer.position = json_values::vec2(l["position"]).value_or(Vec2(0));
            if (l.is_object() && l.contains("image") && l["image"].is_string()) {
                // A path the check refuses leaves the layer empty, and it is dropped below with a
                // warning.
                const auto file = pathInside(root, l["image"].get<std::string>(), "content error: image");
                if (file) layer.image = Image::load(file->string());
            } else if (l.is_object()) {
                layer.shape = Shape::fromJson(l);
                // The key is kept beside the shape for withWords, which asks for the word by it.
                if (const auto key = l.find("labelKey"); key != l.end()) {
                    if (key->is_string())
                        layer.labelKey = key->get<std::string>();
                    else
                        log::warning(where, ": \"labelKey\" is a text key, not ", key->dump());
                }
            }
            if (layer.shape || layer.image)
                frame.layers.push_back(std::move(layer));
            else
                log::warning(where, ": layer left out: ", l.dump());
        }
        clip->frames_.push_back(std::move(frame));
    }
    // A loaded clip thus has at least one frame, so index 0 from frameAt is valid.
    if (clip->frames_.empty()) {
        log::warning(where, ": no frames");
        return nullptr;
    }
    // Frames with equal times keep their listed order, and the last of them is the one frameAt
    // picks.
    std::stable_sort(clip->frames_.begin(), clip->frames_.end(),
                     [](const Frame& a, const Frame& b) { return a.time < b.time; });
    // Without a duration the last frame stays for 1: frames at 0 and 2.5 make a clip of 3.5.
    const float last = clip->frames_.back().time + 1;
    clip->duration_ = std::max(0.0f, anim_json::number(def, "duration", last, where).value_or(last));
    return clip;
}

namespace {
const bool registered = [] {
    Assets::addLoader<VideoClip>([](const nlohmann::json& def, AssetContext& context) {
        return VideoClip::fromJson(def, context.contentRoot);
    });
    return true;
}();
}  // namespace

}  // namespace toy

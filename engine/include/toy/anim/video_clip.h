// VideoClip: a "video" as content describes it (content/videos/<name>.json, or inline):
// a timed sequence of pictures with a duration.
//   {"duration": 6, "size": [16, 9], "pixelsPerUnit": 32, "background": "#1B1464",
//    "frames": [{"time": 0, "layers": [{"shape": "star", "size": 3, "fill": "#FFD700", "position": [0, 1]}]},
//               {"time": 1.5, "background": "#FF8FB1", "layers": [{"image": "art/logo.png"}]}]}
// A frame is its background colour (the clip's by default) with layers over it, each a
// render-module shape description or an image file at its own pixel size, centred at
// "position" (units from the frame's centre, y up). A shape's "label" may name a text
// key ("labelKey"): withWords() gives the clip with those labels in another language,
// the label written in the file standing in for a key without a word. A frame shows from
// its time until the next frame's. The clip ends at "duration" (default: one second after the last frame).
// Frames are composed into pictures once, by compose() or on first use.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toy/render/image.h"
#include "toy/render/shape.h"
#include "toy/render/sprite.h"
#include "toy/scene/asset.h"

namespace toy {

class VideoClip : public Asset {
public:
    struct Layer {
        std::optional<Shape> shape;
        std::optional<Image> image;
        Vec2 position{0, 0};
        std::string labelKey;  // the text key of the shape's label; empty: the label is drawn as written
    };
    struct Frame {
        float time = 0;
        Color background;
        std::vector<Layer> layers;
    };

    // The asset loader. Logs what is broken; null when no frame is left.
    static std::shared_ptr<VideoClip> fromJson(const nlohmann::json& def,
                                               const std::filesystem::path& contentRoot);

    float duration() const { return duration_; }
    // The picture's size in world units.
    Vec2 size() const { return size_; }
    const std::vector<Frame>& frames() const { return frames_; }
    // The frame showing at `time` seconds into the clip.
    int frameAt(float time) const;

    // A copy of the clip whose keyed labels are `words(key)`; a key without a word
    // (nullopt) keeps the label written in the file. Pictures already composed are
    // shared where their words stay.
    std::shared_ptr<VideoClip> withWords(
        const std::function<std::optional<std::string>(const std::string& key)>& words) const;

    void compose() const;
    const std::shared_ptr<Sprite>& picture(int frame) const;
    // Whether every pixel of the frame's picture is opaque, so nothing under it shows.
    bool opaque(int frame) const;

private:
    std::shared_ptr<Sprite> composeFrame(const Frame& frame) const;

    float duration_ = 0;
    Vec2 size_{16, 9};
    float pixelsPerUnit_ = 32;
    std::vector<Frame> frames_;
    mutable std::vector<std::shared_ptr<Sprite>> pictures_;
    mutable std::vector<char> opaque_;  // of each composed picture
};

}  // namespace toy

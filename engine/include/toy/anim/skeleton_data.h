// SkeletonData: a puppet as content describes it (content/puppets/<name>.json, or inline):
// its parts, each a bone with an optional placeholder picture, its named animations and
// how long changing from one to another blends.
//   {"base": "princess",                       optional: parts and animations to start from
//    "defaultMix": 0.2, "mixes": [{"from": "idle", "to": "waving", "duration": 0.1}],
//    "parts": [{"name": "head", "parent": "body", "position": [0, 1.2], "rotation": 0,
//               "scale": [1, 1], "sprite": {"shape": "ellipse", "size": 1.2, "fill": "#FFD9C2"},
//               "color": "#FFFFFF", "order": 3}],
//    "animations": {"idle": {...see Animation...}}}
// A part names its parent among the parts before it (none: the puppet's own object); its
// sprite is a render-module sprite description. A puppet's own parts are merged over
// its base's parts of the same name; its animations replace the base's of that name.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toy/anim/animation.h"
#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/render/sprite.h"
#include "toy/scene/asset.h"

namespace toy {

class SkeletonData : public Asset {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // index into bones(), -1 for the puppet's own object
        Vec2 position{0, 0};
        float rotation = 0;  // degrees
        Vec2 scale{1, 1};
        std::shared_ptr<Sprite> sprite;  // none: a bone without a picture
        Color color = Color::white();
        int sortingOrder = 0;  // added to the puppet's own order
    };

    // The asset loader: a name under puppets/, or an inline description. Logs what is
    // broken; null when nothing usable is left.
    static std::shared_ptr<SkeletonData> fromJson(const nlohmann::json& def,
                                                  const std::filesystem::path& contentRoot);

    const std::vector<Bone>& bones() const { return bones_; }
    int findBone(const std::string& name) const;
    // Null when the puppet has no animation of that name.
    std::shared_ptr<const Animation> findAnimation(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<const Animation>>& animations() const { return animations_; }
    // How long changing from `from` to `to` blends: the pair's own mix, else the default.
    float mixDuration(const std::string& from, const std::string& to) const;
    float defaultMix() const { return defaultMix_; }

private:
    std::vector<Bone> bones_;
    std::map<std::string, std::shared_ptr<const Animation>> animations_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float defaultMix_ = 0;
};

}  // namespace toy

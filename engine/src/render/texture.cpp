/*
 * Registers, during static initialisation, a loader that reads a texture's definition as a sprite
 * and hands out that sprite's texture, or null without one.
 */
#include "toy/render/texture.h"

#include <nlohmann/json.hpp>

#include "toy/render/sprite.h"

namespace toy {
namespace {

const bool registered = [] {
    Assets::addLoader<Texture>(
        [](const nlohmann::json& def, AssetContext& context) -> std::shared_ptr<Texture> {
            const auto sprite = Sprite::fromJson(def, context.contentRoot);
            return sprite ? sprite->texture() : nullptr;
        });
    return true;
}();

}  // namespace
}  // namespace toy

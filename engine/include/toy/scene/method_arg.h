// The optional argument of a method called by name (from content or a delayed call).
#pragma once

#include <string>
#include <variant>

#include "toy/scene/ref.h"

namespace toy {

class SceneObject;

enum class ArgKind { None, Bool, Int, Float, String, Object };

using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

const char* toString(ArgKind kind);

}  // namespace toy

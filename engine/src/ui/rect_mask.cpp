/*
 * Registers the mask component; Canvas reads its rectangle and applies the clip.
 */
#include "toy/ui/rect_mask.h"

#include "toy/scene/type_registry.h"

namespace toy {

TOY_REGISTER(RectMask);

}  // namespace toy

/*
 * Registers both shared behaviours once, outside the header that several tests include.
 */
#include "recorder.h"

#include "toy/scene/type_registry.h"

namespace toy::test {
TOY_REGISTER(Recorder);
TOY_REGISTER(Fields);
}  // namespace toy::test

// Sends contact events to the live behaviours of both objects of each pair,
// in order. A pair whose collider has meanwhile been destroyed is skipped.
#pragma once

#include <vector>

#include "physics/contact_pairs.h"

namespace toy {

void dispatchContacts(const std::vector<ContactEvent>& events);

}  // namespace toy

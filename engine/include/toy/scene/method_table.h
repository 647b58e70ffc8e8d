// The named methods of a component type, as its describe() lists them. Built once
// per type and kept by the type registry; used by delayed calls and scene-bound events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toy/scene/method_arg.h"

namespace toy {

class Component;

struct MethodEntry {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

class MethodTable {
public:
    void add(MethodEntry entry);
    // The entry with this name; with several overloads, the one taking `arg`
    // (ArgKind::None: the first one).
    const MethodEntry* find(std::string_view name, ArgKind arg = ArgKind::None) const;
    const std::vector<MethodEntry>& entries() const { return entries_; }

private:
    std::vector<MethodEntry> entries_;
};

}  // namespace toy

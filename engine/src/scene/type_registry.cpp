/*
 * Keeps one process-wide registry of component types by name, plus method tables built the first
 * time they are asked for. add() fills the name map, and find() and names() read it. Both
 * methods() overloads run a component's describe() into a MethodTable and cache the result, one by
 * dynamic type and the other by registered name. The two caches are separate, so the same type may
 * have a table in each.
 */
#include "toy/scene/type_registry.h"

#include <map>
#include <typeindex>

#include "toy/core/log.h"
#include "toy/scene/describe.h"

namespace toy {
namespace {

struct Registry {
    std::map<std::string, TypeInfo, std::less<>> types;
    std::map<std::type_index, MethodTable> tablesByType;
    std::map<std::string, MethodTable, std::less<>> tablesByName;
};

Registry& registry() {
    static Registry r;
    return r;
}

MethodTable buildTable(Component& component) {
    MethodTable table;
    Describe d(&table);
    component.describe(d);
    return table;
}

}  // namespace

bool TypeRegistry::add(TypeInfo info) {
    auto& types = registry().types;
    if (types.count(info.name)) {
        log::error("component type '", info.name, "' registered twice");
        return false;
    }
    // The key needs its own copy, because info, including info.name, is moved into the map value
    // by the same call.
    std::string name = info.name;
    types.emplace(std::move(name), std::move(info));
    return true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& types = registry().types;
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, info] : registry().types) out.push_back(name);
    return out;
}

const MethodTable& TypeRegistry::methods(const Component& component) {
    auto& tables = registry().tablesByType;
    // typeid on the reference yields the dynamic type, so a derived component gets its own table.
    const std::type_index type(typeid(component));
    auto it = tables.find(type);
    if (it != tables.end()) return it->second;
    // describe() only lists members; it does not change the component.
    return tables.emplace(type, buildTable(const_cast<Component&>(component))).first->second;
}

const MethodTable* TypeRegistry::methods(std::string_view typeName) {
    auto& tables = registry().tablesByName;
    auto it = tables.find(typeName);
    if (it != tables.end()) return &it->second;
    const TypeInfo* info = find(typeName);
    // A miss is not cached, so a name registered later is still found by the next call.
    if (!info || !info->create) return nullptr;
    auto sample = info->create();
    // std::map never moves its nodes, so the returned pointer stays valid while other tables are
    // added.
    return &tables.emplace(std::string(typeName), buildTable(*sample)).first->second;
}

void MethodTable::add(MethodEntry entry) {
    // A derived describe() listing a name again replaces the base's entry.
    for (auto& existing : entries_)
        if (existing.name == entry.name && existing.arg == entry.arg) {
            existing = std::move(entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

// An exact match on name and argument kind wins. Asking for None falls back to the first entry
// with that name: with hit(Int) and hit(Float) listed, None gives the Int entry, while Bool gives
// null.
const MethodEntry* MethodTable::find(std::string_view name, ArgKind arg) const {
    const MethodEntry* first = nullptr;
    for (const auto& e : entries_) {
        if (e.name != name) continue;
        if (e.arg == arg) return &e;
        if (!first) first = &e;
    }
    return arg == ArgKind::None ? first : nullptr;
}

const char* toString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

}  // namespace toy

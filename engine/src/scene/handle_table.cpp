/*
 * Gives out and resolves the slots behind handles. Constructing a table enters it in a
 * process-wide list and destroying it takes it out, so a handle is matched by serial against the
 * live tables before its slot is read. Nothing here locks.
 */
#include "scene/handle_table.h"

#include <algorithm>

namespace toy {
namespace {

uint32_t nextSerial = 1;
std::vector<HandleTable*>& liveTables() {
    static std::vector<HandleTable*> tables;
    return tables;
}
HandleTable* currentTable = nullptr;

// The table's constructor calls liveTables(), so the list is complete first and outlives the
// table, whose destructor still uses it.
HandleTable& noWorldTable() {
    static HandleTable table;
    return table;
}

}  // namespace

HandleTable::HandleTable() : serial_(nextSerial++) { liveTables().push_back(this); }

HandleTable::~HandleTable() {
    auto& tables = liveTables();
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
    if (currentTable == this) currentTable = nullptr;
}

Handle HandleTable::add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = object;
    // A new slot starts at 0, so its first handle carries 1. Reuse gives 2, and the old handle no
    // longer matches.
    ++slot.generation;
    return {index, slot.generation, serial_};
}

void HandleTable::remove(Handle h) {
    if (h.index == 0 || h.index >= slots_.size()) return;
    Slot& slot = slots_[h.index];
    if (slot.generation != h.generation) return;
    slot.object = nullptr;
    // A slot whose generation would wrap is retired rather than reused.
    if (slot.generation != UINT32_MAX) free_.push_back(h.index);
}

HandleTable& HandleTable::current() { return currentTable ? *currentTable : noWorldTable(); }

void HandleTable::makeCurrent(HandleTable* table) { currentTable = table; }

HandleTable* HandleTable::of(Handle h) {
    if (currentTable && currentTable->serial_ == h.table) return currentTable;
    for (HandleTable* table : liveTables())
        if (table->serial_ == h.table) return table;
    return nullptr;
}

}  // namespace toy

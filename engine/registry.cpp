// Filling the builtin registry from the rows the entry point hands over.
#include "engine/registry.h"

namespace {

BuiltinRows& registry_rows() {
    static BuiltinRows rows;
    return rows;
}

BuiltinRegistry& registry_map() {
    static BuiltinRegistry registry;
    return registry;
}

}  // namespace

void builtin_registry_set_rows(BuiltinRows rows) {
    registry_rows() = rows;
    // builtin_registry_init fills only an empty map, so without this clear the entries made from
    // earlier rows would stay in use.
    registry_map().clear();
}

BuiltinRows builtin_registry_rows() {
    return registry_rows();
}

BuiltinRegistry& builtin_registry_init() {
    BuiltinRegistry& registry = registry_map();
    if (registry.empty()) {
        // emplace leaves an existing entry alone, so when two rows share a name the first one
        // wins.
        for (const BuiltinRow& row : registry_rows())
            registry.emplace(row.name, Builtin{row.arity, row.function});
    }
    return registry;
}

BuiltinRegistry& builtin_registry_table() {
    return registry_map();
}

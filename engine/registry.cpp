// Filling the builtin registry from the builtin table.
#include "engine/registry.h"

BuiltinRegistry& builtin_registry_init() {
    static BuiltinRegistry registry;
    if (registry.empty()) {
        const BuiltinRow* rows = builtin_table();
        for (size_t i = 0; i < builtin_table_size(); ++i)
            registry.emplace(rows[i].name, Builtin{rows[i].arity, rows[i].function});
    }
    return registry;
}

TermRef builtin_unbuilt(TermRef application) {
    // Reaching a builtin that has no implementation is a broken invariant of
    // this build, never an answer the program could use.
    (void)application;
    fail_assertion(vor_base_name(__FILE__), __LINE__);
}

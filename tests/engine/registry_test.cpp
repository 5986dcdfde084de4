// The registry mechanism: filled from the rows handed over, refilled after being emptied.
#include "engine/registry.h"

#include <gtest/gtest.h>

namespace {

TermRef builtin_zzone(TermRef application) {
    return application;
}

const BuiltinRow kRows[] = {{"zzone", 1, builtin_zzone}, {"zztwo", 2, builtin_zzone}};

// Puts the rows found at the start back, as the other tests of this binary expect them.
struct RowsGuard {
    BuiltinRows saved = builtin_registry_rows();
    ~RowsGuard() { builtin_registry_set_rows(saved); }
};

TEST(RegistryMechanismTest, FillsFromTheRowsHandedOver) {
    RowsGuard guard;
    builtin_registry_set_rows(kRows);
    EXPECT_EQ(builtin_registry_rows().size(), 2u);
    BuiltinRegistry& registry = builtin_registry_init();
    ASSERT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry.at("zztwo").arity, 2);
    EXPECT_EQ(registry.at("zzone").function, builtin_zzone);
    EXPECT_EQ(registry.count("plus"), 0u);
    // Emptied, the next call fills it again from the same rows.
    registry.clear();
    EXPECT_EQ(builtin_registry_init().size(), 2u);
    // New rows replace the old ones at once.
    builtin_registry_set_rows(BuiltinRows(kRows, 1));
    EXPECT_EQ(builtin_registry_init().size(), 1u);
    builtin_registry_set_rows(BuiltinRows());
    EXPECT_TRUE(builtin_registry_init().empty());
}

}  // namespace

// Test entry for the layers above the engine: every builtin is registered, as in vor.
#include <gtest/gtest.h>

#include "builtins/table.h"

int main(int argc, char** argv) {
    builtins_install();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

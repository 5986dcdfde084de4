// Test entry for the layers above the engine: every builtin is registered, as in vor.
#include <gtest/gtest.h>

#include "front/vor_rows.h"

int main(int argc, char** argv) {
    vor_install_builtins();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Who runs a stage of the definer or the checker: the driver or a run-time loader.
//
// The driver defines and checks the program file over the global tables. The loaders run
// most of the same stages at run time over tables of their own, and differ in a few
// visible ways: "built" names the key without brackets and leaves builtin names to the
// loaders' own refusal of every existing name, the "alive" message says "undefined
// function", the "local" report shortens the key as a name, and no stage writes the
// debug log.
#pragma once

#include <cstdint>

enum class StageCaller : uint8_t {
    kProgram,  // the driver, over the program file
    kLoader,   // load and road, over program text given at run time
};

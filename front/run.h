// The run stage: check the program, evaluate its main expression, classify the value.
#pragma once

#include <cstdint>

#include "term/report.h"

// Takes the address of the program's argument array (pointers to the words after the
// program file name, ended by a null pointer). Runs the static checker; when it passes,
// evaluates the main expression applied to that address as an integer. Answers the
// checker's failing Report; or, for an integer value, a passing Report with the value
// stored under the empty name; or a Report for a raised error ("cycle" for a global whose
// evaluation needed itself, the carried Report of an error value, "range" otherwise).
Report run_program(int64_t argument_address);

// The memory budget: how much the process lets itself allocate in all.
//
// The budget is the lowest of the address-space and data-size limits the process was started
// with, the memory limit of its control group and three quarters of the machine's physical
// memory (swap does not count). Once the process is bounded, every allocation beyond the budget
// fails where it is asked for, so a program text or a runaway evaluation ends with the
// interpreter's out-of-memory line instead of taking the machine down.
#pragma once

#include <cstdint>

// Takes nothing; answers the budget in bytes. The figure is read once and kept.
uint64_t platform_memory_budget();

// Takes nothing; answers the bytes of the budget not yet taken by the process's data (heap and
// private mappings), as the system counts them now. A builtin that sets out to build a large
// result asks this first; a small one simply tries.
uint64_t platform_memory_left();

// Takes nothing; lowers the process's soft data-size limit to the budget, so that the system
// refuses every allocation beyond it. The entry point calls it once at start. Sanitizer builds
// keep the data limit: their shadow memory counts as data and would leave no room at all.
void platform_memory_bound();

// Take nothing; the first puts back the data-size limit the process was started with, the
// second lowers it to the budget again; neither does anything unless platform_memory_bound
// lowered it. A command the process starts is held by the limits of the process's own caller,
// not by its budget, and the system needs room of its own to start it.
void platform_memory_unbound();
void platform_memory_bound_again();

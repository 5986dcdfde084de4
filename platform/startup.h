// Process-wide settings the interpreter makes once before a program runs.
#pragma once

// Makes a write to a closed pipe or socket fail with -1 and EPIPE instead of
// ending the process. The driver calls it once, before the program runs.
void platform_startup();

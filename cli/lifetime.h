// What the process is given before a program runs, and what is checked when it ends.
#pragma once

// Takes nothing; prepares the process before anything else runs: closed standard descriptors
// are held so that no file the program opens takes their numbers, writes to a closed pipe fail
// with EPIPE, memory is bounded to the budget, and the check of the output is set to run when
// the process ends normally (through main's return or exit, the exit builtin's included).
// Ends the process with the failure status when a closed descriptor cannot be held.
void cli_start();

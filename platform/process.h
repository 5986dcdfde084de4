// Signals and commands in the numbering and behaviour that programs expect.
//
// Programs name signals by the original platform's numbers and read a command's
// status as a plain exit code; these functions translate to Linux at each call.
#pragma once

// Takes a signal number of the original platform (2 interrupt, 4 illegal
// instruction, 8 arithmetic error, 11 segment violation, 15 termination, 6 and
// 22 abort, 21 interrupt); raises the Linux signal it stands for with its
// default action, so the process ends by it. Answers -1 with EINVAL for any
// other number, so no number can stop or suspend the process.
int platform_raise(int signal_number);

// Takes a command text, or null; runs the command with "sh -c", SIGPIPE set
// back to its default and the data-size limit vor was started with, and waits
// for it. Answers its exit status, or -1
// when it did not exit normally or could not be started (errno set then).
// For null, answers 1 when sh can be run and 0 otherwise.
int platform_system(const char* command);

// Process-wide settings the interpreter makes once before a program runs.
#pragma once

// Makes a write to a closed pipe or socket fail with -1 and EPIPE instead of
// ending the process, and has the heap give blocks of 2 MiB and more straight
// back to the system when they are freed. The driver calls it once, before the
// program runs.
void platform_startup();

// Takes nothing; holds each standard descriptor (0, 1, 2) that is closed with a file of
// vor's own (an empty one that cannot be written, or /dev/null where the system cannot make
// one), opened against the stream's direction (0 for writing, 1 and 2 for reading), so that
// no file, folder or socket the program opens is given its number, and using the stream
// still fails with EBADF as a closed one does. Answers 0, or the errno of an open that
// failed. Called before anything opens a file.
int platform_hold_standard_descriptors();

// Takes an open descriptor; true when it is a file held in place of a closed standard
// descriptor, reached through a name such as /dev/stdin: what vor holds is never the
// program's to read.
bool platform_is_held_file(int descriptor);

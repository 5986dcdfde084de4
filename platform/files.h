// Renaming, removing and naming files as programs for vor expect it.
//
// A rename never replaces an existing file and a remove never deletes a
// directory, so a program cannot lose data by surprise.
#pragma once

#include <cstddef>

// 260: the size of the name buffer a program gives tmpnam.
constexpr size_t kTmpnamSize = 260;

// Takes two paths; renames the first to the second and answers 0, or -1 with
// errno set: EACCES when the second path already exists.
int platform_rename(const char* old_path, const char* new_path);

// Takes a path; removes the file and answers 0, or -1 with errno set: EACCES
// when the path names a directory.
int platform_remove(const char* path);

// Takes a buffer of kTmpnamSize bytes or null; writes a path that names no
// existing file into it (into a buffer of its own for null) and answers the
// buffer, or null with errno set when no free name was found.
char* platform_tmpnam(char* buffer);

// The last look at the output: nothing a program wrote may be lost in silence.
//
// A write that fails with nothing left in the stream's buffer leaves the final flush nothing to
// fail on, so the stream writes note each failure here, per stream, until the stream is closed.
#pragma once

#include <cstdio>

// Takes a stream and the errno of a write to it that failed; keeps the stream's first such
// errno until platform_forget_stream. A reader that has gone (EPIPE) is no failure to keep.
void platform_note_write_failure(FILE* stream, int error);

// Takes a stream about to be closed; drops the failure kept for it, which its closer answers.
void platform_forget_stream(FILE* stream);

// Takes nothing; flushes standard output, then every other stream still open for writing.
// Answers 0 when everything reached its file or a reader had gone (EPIPE); else the errno of
// the first failure, standard output's before the others': a write noted for a stream still
// open, then a flush that failed.
int platform_flush_output();

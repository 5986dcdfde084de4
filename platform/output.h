// The last look at the output: nothing a program wrote may be lost in silence.
#pragma once

// Takes nothing; flushes standard output, then every other stream still open for writing.
// Answers 0 when everything reached its file or a reader had gone (EPIPE); else the errno of
// the flush that failed, standard output's first.
int platform_flush_output();

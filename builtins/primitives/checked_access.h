// Checked fixed-width access to the bytes of texts and raw values.
//
// The rec builtins work on the bytes of a text's inner text (a text pair is flattened), the rel
// builtins on a raw value's payload. The fourth letter gives the operation and width: h, i, j,
// k read 1, 2, 4, 8 bytes; l, m, n, o write them. A field holds an unsigned integer, least
// significant byte first; a negative index counts from the end. A read answers the field's
// value (never negative); a write stores the low bytes of the value's two's complement and
// answers the changed value: the target itself when only the call holds it (the sole-holder
// test of the frame), else a changed copy. A text write must keep the field's count of "["
// less "]". "Z" for a target of the wrong kind, an index or value that is no integer, a field
// outside the bytes, or a text write that changes the bracket count. Each builtin takes the
// application and releases it.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// (rech x i) .. (reck x i): the 1, 2, 4 or 8 bytes of the text x at i.
TermRef builtin_rech(TermRef application);
TermRef builtin_reci(TermRef application);
TermRef builtin_recj(TermRef application);
TermRef builtin_reck(TermRef application);
// (recl x i v) .. (reco x i v): the text x with v in its 1, 2, 4 or 8 bytes at i.
TermRef builtin_recl(TermRef application);
TermRef builtin_recm(TermRef application);
TermRef builtin_recn(TermRef application);
TermRef builtin_reco(TermRef application);
// (relh x i) .. (relk x i): the 1, 2, 4 or 8 payload bytes of the raw value x at i.
TermRef builtin_relh(TermRef application);
TermRef builtin_reli(TermRef application);
TermRef builtin_relj(TermRef application);
TermRef builtin_relk(TermRef application);
// (rell x i v) .. (relo x i v): the raw value x with v in its 1, 2, 4 or 8 bytes at i.
TermRef builtin_rell(TermRef application);
TermRef builtin_relm(TermRef application);
TermRef builtin_reln(TermRef application);
TermRef builtin_relo(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows checked_access_rows();

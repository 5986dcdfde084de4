// The record layouts that programs read under the global name "_".
//
// Programs reach the records of the runtime and socket bindings only through integer
// addresses, so the table tells them each record's fields in offset order. It is one
// bracket text, without blanks:
//   table:  "[" entry... "]", one entry per record
//   entry:  "[" record-name member... "]", members in offset order
//   member: "[" field-name "[" width "]]" for a field, "[[" width "]]" for a gap
// Widths are decimal byte counts, never 0, adding up to the record's size.
#pragma once

#include <cstdint>
#include <string>

#include "term/tables.h"

// Takes a field's width and offset, its name and an entry's text; answers the entry with
// the field put in place of the bytes it covers, which must lie inside one gap.
std::string layout_field_text(int64_t width, int64_t offset, std::string name, std::string entry);
// Stores the atom of the whole table text under "_" in the given definitions, replacing
// whatever was there.
void install_layout_table(Definitions& table);

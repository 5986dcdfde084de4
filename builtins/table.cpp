// Joins the builtin families' rows into the one table that fills the registry.
#include "builtins/table.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "builtins/primitives/add.h"
#include "builtins/primitives/checked_access.h"
#include "builtins/primitives/compare.h"
#include "builtins/primitives/divide.h"
#include "builtins/primitives/indexing.h"
#include "builtins/primitives/kind_conversion.h"
#include "builtins/primitives/loaders.h"
#include "builtins/primitives/memory.h"
#include "builtins/primitives/multiply.h"
#include "builtins/primitives/power.h"
#include "builtins/primitives/replace.h"
#include "builtins/primitives/subtract.h"
#include "builtins/primitives/text_conversion.h"
#include "builtins/primitives/text_structure.h"
#include "builtins/primitives/unchecked_access.h"
#include "builtins/runtime/blocks.h"
#include "builtins/runtime/ctype.h"
#include "builtins/runtime/directory.h"
#include "builtins/runtime/io.h"
#include "builtins/runtime/math.h"
#include "builtins/runtime/netdb.h"
#include "builtins/runtime/process.h"
#include "builtins/runtime/socket.h"
#include "builtins/runtime/socket_transfer.h"
#include "builtins/runtime/stdio.h"
#include "builtins/runtime/string.h"
#include "builtins/runtime/time.h"
#include "term/fail.h"

namespace {

using FamilyRows = BuiltinRows (*)();

// Every family of builtins, one entry each.
constexpr FamilyRows kFamilies[] = {
    add_rows,           checked_access_rows, compare_rows,  divide_rows,
    indexing_rows,      kind_conversion_rows, loaders_rows, memory_rows,
    multiply_rows,      power_rows,          replace_rows,  subtract_rows,
    text_conversion_rows, text_structure_rows, unchecked_access_rows,
    blocks_rows,        ctype_rows,          directory_rows, io_rows,
    math_rows,          netdb_rows,          process_rows,  socket_rows,
    socket_transfer_rows, stdio_rows,        string_rows,   time_rows,
};

// Gathers the rows of the families listed in kFamilies, sorts them and checks that names are
// unique. A family left out of that list gets no rows here, and look_up_head then seeks its names
// among the definitions instead.
std::vector<BuiltinRow> join_rows() {
    std::vector<BuiltinRow> rows;
    for (FamilyRows family : kFamilies) {
        BuiltinRows part = family();
        rows.insert(rows.end(), part.begin(), part.end());
    }
    // Compares the bytes of the names, not their pointers. A name that begins another comes first,
    // so "time" stands before "time_t".
    auto before = [](const BuiltinRow& a, const BuiltinRow& b) { return std::strcmp(a.name, b.name) < 0; };
    // Sorting puts equal names side by side, so comparing each row with its neighbour finds every
    // duplicate.
    std::sort(rows.begin(), rows.end(), before);
    // Two families claiming one name is a broken build, not a choice.
    for (size_t i = 1; i < rows.size(); ++i) VOR_ASSERT(std::strcmp(rows[i - 1].name, rows[i].name) != 0);
    return rows;
}

}  // namespace

BuiltinRows builtins_rows() {
    // Joined on the first call and kept, so later calls answer the same rows without sorting
    // again.
    static const std::vector<BuiltinRow> rows = join_rows();
    return rows;
}

// Must not run during an evaluation: look_up_head keeps iterators into the registry and trusts
// them while its size is unchanged, and a registry emptied and refilled can have the same size
// again.
void builtins_install() {
    builtin_registry_set_rows(builtins_rows());
}

// Fuzzing entry for the atom readers: any atom text given to every four-letter primitive.
//
// The first byte of an input cuts the rest in two atom texts a and b, each made into an atom as
// a program could hold it. Every built primitive of
// one argument is given a and b, every one of two arguments (a, b) and (b, a); each answer is
// released at once. The builtins that write in place, reach memory by address, load program
// text or touch files and the process are left out: their faults are not the atom readers'.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "builtins/primitives/frame.h"
#include "engine/registry.h"
#include "front/prelude.h"
#include "builtins/table.h"
#include "term/raw.h"
#include "term/tables.h"
#include "term/term.h"
#include "term/text_util.h"

namespace {

// Names never called, and the prefixes of whole families never called.
constexpr const char* kLeftOut[] = {"copy", "leak", "post", "load", "road", "cork",
                                    "exit", "free", "feof", "getc", "putc", "puts",
                                    "time", "atoi", "atof", "atol", "modf"};
constexpr const char* kLeftOutPrefixes[] = {"ref", "rec", "rel", "red", "rem"};

bool left_out(const char* name) {
    for (const char* n : kLeftOut)
        if (std::strcmp(n, name) == 0) return true;
    for (const char* p : kLeftOutPrefixes)
        if (std::strncmp(p, name, 3) == 0) return true;
    return false;
}

std::vector<BuiltinRow> primitives() {
    std::vector<BuiltinRow> chosen;
    for (const BuiltinRow& row : builtins_rows()) {
        if (std::strlen(row.name) != 4 || (row.arity != 1 && row.arity != 2)) continue;
        if (left_out(row.name)) continue;
        chosen.push_back(row);
    }
    return chosen;
}

// True for the texts that no program can hold as an atom: a name that is neither defined nor a
// one-letter variable, which term analysis refuses as a broken invariant. A name atom ends at
// its first NUL byte.
bool unheld_name(const std::string& text) {
    std::string name = text.substr(0, text.find('\0'));
    if (!is_atom_name_bytes(name.data(), name.size())) return false;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return false;
    return definitions().count(name) == 0;
}

// The bytes after an opening bracket as a text atom whose brackets pair up, as in every text a
// program can make: a "]" without its "[" and a "[" never closed are left out.
std::string balanced_text(const std::string& inner) {
    std::vector<bool> kept(inner.size(), true);
    std::vector<size_t> open;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '[') {
            open.push_back(i);
        } else if (inner[i] == ']') {
            if (open.empty())
                kept[i] = false;
            else
                open.pop_back();
        }
    }
    for (size_t i : open) kept[i] = false;
    std::string text = "[";
    for (size_t i = 0; i < inner.size(); ++i)
        if (kept[i]) text += inner[i];
    return text + "]";
}

// A text beginning with "(" is taken as the payload of a raw value: only make_raw_atom writes
// the length digits of a raw atom, and nothing a program does changes them. One beginning with
// "[" becomes a text whose brackets pair up.
TermRef atom_of(const std::string& text) {
    if (!text.empty() && text[0] == '(') return make_raw_atom(text.substr(1));
    if (!text.empty() && text[0] == '[') {
        std::string bracketed = balanced_text(text.substr(1));
        return TermRef(term_make_atom_bytes(bracketed.data(), bracketed.size()));
    }
    return TermRef(term_make_atom_bytes(text.data(), text.size()));
}

void call(const BuiltinRow& row, const std::string& a, const std::string& b) {
    TermRef name = termref_from_text(row.name);
    TermRef application = row.arity == 1 ? term_new_pair(name, atom_of(a))
                                         : termref_apply2(name, atom_of(a), atom_of(b));
    TermRef answer = row.function(std::move(application));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<BuiltinRow> rows = [] {
        builtins_install();
        install_prelude();
        return primitives();
    }();
    if (size == 0) return 0;
    size_t rest = size - 1;
    size_t cut = rest == 0 ? 0 : data[0] % (rest + 1);
    std::string a(reinterpret_cast<const char*>(data) + 1, cut);
    std::string b(reinterpret_cast<const char*>(data) + 1 + cut, rest - cut);
    if (unheld_name(a) || unheld_name(b)) return 0;
    for (const BuiltinRow& row : rows) {
        if (row.arity == 1) {
            call(row, a, "");
            call(row, b, "");
        } else {
            call(row, a, b);
            call(row, b, a);
        }
    }
    return 0;
}

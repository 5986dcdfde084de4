// The prelude text and its installation into the global tables.
#include "front/prelude.h"

#include "engine/registry.h"
#include "front/parser.h"
#include "term/scan.h"
#include "term/tables.h"
#include "term/text_util.h"

namespace {

// The 51 items, in order. The commas inside the call list of "U" and inside
// the brackets of the comma's own name are not item separators; the three
// blanks of "!" vanish in normalisation since they follow a backslash.
// clang-format off
const char* const kPreludeItems[] = {
    "A\\a\\aS BKK",
    "B\\a\\b\\c\\a b(c)",
    "C\\a\\b\\c\\a c b",
    "D\\a\\b\\c\\d\\a b c(d)",
    "E\\a\\b\\c\\d\\e\\a b c(d)e",
    "F\\a\\b\\Vb a",
    "G\\a\\VZ(BW BC DDV V(XJ))",
    "H\\a\\I",
    "I\\a\\a",
    "J\\a\\b\\c\\Va b",
    "K\\a\\b\\a",
    "L\\a\\aK K(KH)",
    "M\\a\\a a",
    "N\\a\\K",
    "O\\a\\b\\b a(b)",
    "P\\a\\a XS I",
    "Q\\a\\aZK",
    "R\\a\\aZH",
    "U\\a\\b\\c\\d\\e\\e(Va b,Vc d)",
    "S\\a\\b\\c\\a c b(c)",
    "T\\a\\b\\b a",
    "V\\a\\b\\c\\c a b",
    "W\\a\\b\\a b b",
    "Z\\a\\Z",
    "X\\a\\b\\c\\d\\Vb a(d)c",
    "Y\\a\\b\\a Ya b",
    "[\\]\\a\\b\\c\\Z",
    "[{]\\a\\b\\c\\Z",
    "[!]\\p\\   p H K",
    "[&]\\q\\r\\q r H",
    "[|]\\q\\r\\q K r",
    "[+]\\plus",
    "[-]\\dash",
    "[*]\\mult",
    "[/]\\over",
    "[%]\\cent",
    "[^]\\powa",
    "[<]\\less",
    "[>]\\gteq",
    "[=]\\same",
    "[#]\\diff",
    "[$]\\buck",
    "[~]\\wave",
    "[.]\\T",
    "[@]\\T",
    "[:]\\I",
    "[?]\\I",
    "[;]\\I",
    "[']\\I",
    "[\"]\\I",
    "[,]\\I",
};
// clang-format on

}  // namespace

std::string prelude_text() {
    std::string text;
    for (const char* item : kPreludeItems) {
        text += ',';
        text += item;
    }
    return text;
}

void reset_globals() {
    definitions().clear();
    global_names().clear();
    builtin_registry_init().clear();
    prelude_snapshot().clear();
}

void install_prelude() {
    reset_globals();
    Definitions& defs = definitions();
    builtin_registry_init();
    std::string text = normalize_whitespace(prelude_text());
    CutPositions commas = find_top_level(text, ",");
    while (!commas.empty()) {
        // Each item parses to ((\ N) body), N the atom of the name.
        TermRef item = parse_expression(cut_pop_front_segment(commas, text));
        TermRef name = term_right(term_left(item));
        VOR_ASSERT(!term_is_pair(name));
        defs[name_to_atom_text(term_atom_text(name))] = term_right(item);
    }
    PreludeSnapshot& snapshot = prelude_snapshot();
    for (const auto& [key, body] : defs) snapshot.emplace(key, body);
}

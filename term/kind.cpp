// Value kinds and the truth atoms.
#include "term/kind.h"

#include "term/analysis.h"

char term_cell_kind(Term* t) {
    if (term_header_is_atom(t)) {
        // An atom carries the text mark exactly when it begins with "[", so
        // atoms are classified by their first bytes alone, without analysis.
        unsigned char c = term_first_byte(t);
        if (c == ' ') return 'e';
        if (c == '(') return 'a';
        if (c == '[') return 'u';
        if (c < '0' || c > '9') return 'w';
        return c == '0' && term_text_cell(t)[1] == '0' ? 'o' : 'i';
    }
    term_analyze_cell(t);
    if (term_cell_is_text(t)) return 'u';
    // A bit-list cell ((J b) rest): b's first byte tells integer from exact.
    const Term* g = term_left_cell(t);
    if (term_header_is_atom(g) || term_first_byte(term_left_cell(g)) != 'J') return 'w';
    unsigned char b = term_first_byte(term_right_cell(g));
    return b == 'H' ? 'o' : b == 'K' ? 'i' : 'w';
}

char term_kind(TermRef t) {
    return term_cell_kind(t.cell);
}

uint64_t truth_mask(TermRef t, uint64_t v) {
    unsigned char c = term_first_byte(t.cell);
    VOR_ASSERT(c == 'K' || c == 'H');
    return c == 'K' ? v : 0;
}

void assert_truth_atom(TermRef t) {
    unsigned char c = term_first_byte(t.cell);
    VOR_ASSERT(c == 'K' || c == 'H');
}

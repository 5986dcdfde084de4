// Term analysis: fills each cell's analysis bits and cache once, without
// recursion.
#include "term/analysis.h"

#include <vector>

#include "term/tables.h"
#include "term/text_util.h"

namespace {

// n = 11 marks a free variable; it never counts down.
constexpr int kFreeArity = 11;
// n at or below -51 no longer counts down, so n stays within the 6-bit field.
constexpr int kLowestArity = -51;
constexpr uint32_t kTextLengthLimit = uint32_t(kCacheLimit);

int arity_of(const Term* t) {
    return int(term_arity_code(t)) - kArityOffset;
}

bool is_atom_beginning(const Term* t, char c) {
    return term_header_is_atom(t) && term_first_byte(t) == static_cast<unsigned char>(c);
}

}  // namespace

int term_definition_arity(const Term* d) {
    int n = 0;
    while (term_cell_binder_kind(d) == 'u') {
        if (n < kFreeArity) ++n;
        d = term_right_cell(d);
    }
    return n;
}

namespace {

void analyze_atom(Term* t) {
    const char* text = term_text_cell(t);
    switch (text[0]) {
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case ' ':
        case '(':
        case '\0':
            // Numbers, reals, raw atoms and the empty atom are no names.
            term_set_arity(t, 1);
            return;
        case ')':  // the cycle marker waits for one argument
            term_set_arity(t, 1);
            return;
        case ']':  // a raised error waits for two
            term_set_arity(t, 2);
            return;
        case '[': term_set_analysis_bits(t, kTextMark); return;
    }
    size_t length = term_cell_text_length(t);
    if (!is_atom_name_bytes(text, length)) {
        term_set_arity(t, 1);
        return;
    }
    Definitions& table = definitions();
    auto found = table.find(std::string_view(text, length));
    if (found != table.end()) {
        term_set_arity(t, term_definition_arity(found->second.cell));
        return;
    }
    // An undefined name must be a variable.
    VOR_ASSERT(length == 1 && text[0] >= 'a' && text[0] <= 'z');
    term_set_arity(t, kFreeArity);
    term_set_cache_field(t, uint64_t{1} << (text[0] - 'a'));
}

// Writes the analysis of a new pair in one go: its header holds nothing but
// the reference count until then.
void set_pair_analysis(Term* t, unsigned bits, uint32_t cache) {
    t->header = (t->header & kRefcountMask) | (uint64_t(cache) << kCacheShift) |
                (uint64_t(bits) << kArityShift);
}

}  // namespace

// A new pair with a text child.
void term_analyze_pair_with_text(Term* t) {
    Term* l = term_left_cell(t);
    Term* r = term_right_cell(t);
    bool l_text = term_cell_is_text(l), r_text = term_cell_is_text(r);
    if (l_text && r_text) {
        uint32_t a = term_cache(l), b = term_cache(r);
        set_pair_analysis(t, kTextMark, a >= 2 && b >= 2 && a + b < kTextLengthLimit ? a + b : 0);
        return;
    }
    int nl = arity_of(l);
    int n = l_text ? 0 : (nl == kFreeArity || nl <= kLowestArity) ? nl : nl - 1;
    int m = r_text ? 1 : arity_of(r);
    unsigned code = unsigned(n + kArityOffset);
    if (!term_header_is_atom(l) && is_atom_beginning(term_left_cell(l), '\\')) {
        // ((\ x) body): a value whose free variables are the body's without x.
        set_pair_analysis(t, code, term_cell_free_mask(r) & ~term_cell_free_mask(l));
        return;
    }
    if ((!l_text && term_pending(l)) || (!r_text && term_pending(r)) || m < 1)
        code |= unsigned(kPendingBit >> kArityShift);
    uint32_t mask;
    if (!term_header_is_atom(l) && is_atom_beginning(term_left_cell(l), '{')) {
        mask = term_cell_free_mask(r);  // ({ y) z: z is under the pattern y
    } else if (!term_header_is_atom(l) && !term_header_is_atom(term_left_cell(l)) &&
               is_atom_beginning(term_left_cell(term_left_cell(l)), '{')) {
        // (({ y) z) w: the pattern y binds in w but not in z.
        Term* y = term_right_cell(term_left_cell(l));
        mask = term_cell_free_mask(l) | (term_cell_free_mask(r) & ~term_cell_free_mask(y));
    } else {
        mask = term_cell_free_mask(l) | term_cell_free_mask(r);
    }
    set_pair_analysis(t, code, mask);
}

namespace {

// Cells waiting for their analysis; kept between calls so that the walk does
// not allocate each time.
std::vector<Term*>& analysis_stack() {
    static std::vector<Term*> stack;
    return stack;
}

}  // namespace

void term_analyze_slow(Term* root) {
    if (term_analysis_bits(root) != 0) return;
    // Most cells the engine makes have analysed children already.
    if (term_header_is_atom(root)) {
        analyze_atom(root);
        return;
    }
    if (term_analysis_bits(term_left_cell(root)) != 0 &&
        term_analysis_bits(term_right_cell(root)) != 0) {
        term_analyze_new_pair(root);
        return;
    }
    std::vector<Term*>& stack = analysis_stack();
    size_t base = stack.size();
    stack.push_back(root);
    while (stack.size() > base) {
        // The top is a pair not yet analysed; a pair below it waits for it, so
        // nothing analyses a pair on the stack meanwhile. Atom children are
        // analysed on the spot.
        Term* t = stack.back();
        Term* l = term_left_cell(t);
        if (term_analysis_bits(l) == 0) {
            if (!term_header_is_atom(l)) {
                stack.push_back(l);
                continue;
            }
            analyze_atom(l);
        }
        Term* r = term_right_cell(t);
        if (term_analysis_bits(r) == 0) {
            if (!term_header_is_atom(r)) {
                stack.push_back(r);
                continue;
            }
            analyze_atom(r);
        }
        term_analyze_new_pair(t);
        stack.pop_back();
    }
    // A very deep walk leaves a large buffer behind; give it back.
    if (base == 0 && stack.capacity() > (size_t{1} << 16)) std::vector<Term*>().swap(stack);
}

int64_t term_arity_left(TermRef t) {
    term_analyze_cell(t.cell);
    return term_cell_is_text(t.cell) ? 1 : arity_of(t.cell);
}

bool term_head_is_nonduplicating(TermRef t) {
    term_analyze_cell(t.cell);
    const Term* c = t.cell;
    while (!term_header_is_atom(c)) {
        if (term_cell_is_text(c)) return false;
        c = term_left_cell(c);
    }
    switch (term_first_byte(c)) {
        case '&':
        case '|': return true;
        case 'G':
        case 'M':
        case 'O':
        case 'P':
        case 'S':
        case 'W':
        case 'Y': return false;
    }
    unsigned char head = term_first_byte(c);
    return head >= 'A' && head <= 'Z';
}

char term_binder_kind(TermRef t) {
    return term_cell_binder_kind(t.cell);
}

uint32_t term_free_variable_mask(TermRef t) {
    term_analyze_cell(t.cell);
    return term_cell_free_mask(t.cell);
}

uint64_t term_atom_data_length(TermRef t) {
    return term_cell_text_length(t.cell);
}

bool is_bracket_text(TermRef t) {
    term_analyze_cell(t.cell);
    return term_cell_is_text(t.cell);
}

void assert_bracket_text(TermRef t) {
    VOR_ASSERT(is_bracket_text(std::move(t)));
}

void assert_closed(TermRef t) {
    VOR_ASSERT(term_free_variable_mask(std::move(t)) == 0);
}

// The checker's term rewrites: backquote quoting, destructuring braces, long bound names.
#include "front/rewrite.h"

#include <string_view>
#include <utility>
#include <vector>

#include "front/printer.h"
#include "term/binder_check.h"
#include "term/text_util.h"

namespace {

bool is_atom_cell(const Term* t) {
    return term_header_is_atom(t);
}

// The pair (l r), or t itself when l and r are its very children.
TermRef rebuild_pair(Term* t, TermRef l, TermRef r) {
    if (l.get() == term_left_cell(t) && r.get() == term_right_cell(t)) return TermRef(t);
    return term_new_pair(std::move(l), std::move(r));
}

// One rewrite as a bottom-up walk with an explicit stack. For each cell, Rule::plan either
// answers the cell's result at once (and returns -1), or names up to two parts to rewrite
// first and returns their number; Rule::finish then makes the result from those parts'
// results, given in the order they were named.
template <class Rule>
TermRef rewrite_bottom_up(TermRef term, Rule& rule) {
    struct Frame {
        Term* cell;
        int parts;  // -1 while the cell is not planned yet
    };
    std::vector<Frame> work{{term.get(), -1}};
    std::vector<TermRef> results;
    while (!work.empty()) {
        Frame frame = work.back();
        if (frame.parts < 0) {
            Term* parts[2] = {nullptr, nullptr};
            TermRef done;
            int n = rule.plan(frame.cell, done, parts);
            if (n < 0) {
                work.pop_back();
                results.push_back(std::move(done));
                continue;
            }
            work.back().parts = n;
            for (int i = n - 1; i >= 0; --i) work.push_back({parts[i], -1});
            continue;
        }
        work.pop_back();
        size_t first = results.size() - size_t(frame.parts);
        TermRef made = rule.finish(frame.cell, &results[first]);
        results.resize(first);
        results.push_back(std::move(made));
    }
    return std::move(results.back());
}

struct BackquoteRule {
    int plan(Term* t, TermRef& done, Term** parts) {
        if (is_atom_cell(t)) {
            done = TermRef(t);
            return -1;
        }
        Term* l = term_left_cell(t);
        if (is_atom_cell(l) && term_first_byte(l) == '`') {
            parts[0] = term_right_cell(t);
            return 1;
        }
        parts[0] = l;
        parts[1] = term_right_cell(t);
        return 2;
    }
    TermRef finish(Term* t, TermRef* made) {
        Term* l = term_left_cell(t);
        if (is_atom_cell(l) && term_first_byte(l) == '`') {
            // (q x) -> ((V [x as written]) x'): the quoted text is of x before its own
            // backquotes were expanded.
            std::string quoted(1, '[');
            quoted += term_to_source_text(TermRef(term_right_cell(t)));
            quoted += ']';
            TermRef head = term_new_pair(termref_from_text("V"), termref_from_string(quoted));
            return term_new_pair(std::move(head), std::move(made[0]));
        }
        return rebuild_pair(t, std::move(made[0]), std::move(made[1]));
    }
};

struct BraceRule {
    int plan(Term* t, TermRef& done, Term** parts) {
        if (is_atom_cell(t)) {
            done = TermRef(t);
            return -1;
        }
        parts[0] = term_left_cell(t);
        parts[1] = term_right_cell(t);
        return 2;
    }
    TermRef finish(Term* t, TermRef* made) {
        TermRef pair = rebuild_pair(t, std::move(made[0]), std::move(made[1]));
        Term* p = pair.get();
        if (term_cell_binder_shape(p) != 'i') return pair;
        Term* l = term_left_cell(p);
        Term* brace = term_left_cell(term_left_cell(l));
        Term* pattern = term_right_cell(term_left_cell(l));
        if (is_atom_cell(pattern)) return pair;
        Term* a = term_left_cell(pattern);
        Term* b = term_right_cell(pattern);
        if (!is_atom_cell(a) || !is_atom_cell(b)) return pair;
        std::string a_text(term_cell_text(a));
        std::string b_text(term_cell_text(b));
        if (!is_valid_name(a_text) || !is_valid_name(b_text)) return pair;
        // (a b){z}w -> b{z}(a{b' K}(b{b' H}w)), with b' the atom text of b.
        TermRef bv = termref_from_string(name_to_atom_text(b_text));
        TermRef z(term_right_cell(l));
        TermRef w(term_right_cell(p));
        TermRef open(brace);
        auto let = [&open](Term* binder, TermRef value, TermRef body) {
            TermRef head = term_new_pair(term_new_pair(open, TermRef(binder)), std::move(value));
            return term_new_pair(std::move(head), std::move(body));
        };
        TermRef second = let(b, termref_apply(bv, termref_from_text("H")), std::move(w));
        TermRef first = let(a, termref_apply(bv, termref_from_text("K")), std::move(second));
        return let(b, std::move(z), std::move(first));
    }
};

struct RenameRule {
    std::string name;
    TermRef letter;

    // The binder after renaming: the letter when its atom text is the name, else the atom
    // of its atom text. A binder that binds no name stays as it is.
    TermRef binder(Term* x) {
        if (!is_atom_cell(x)) return TermRef(x);
        std::string text(term_cell_text(x));
        std::string converted;
        if (is_valid_name(text))
            converted = name_to_atom_text(text);
        else if (is_atom_name(text))
            converted = text;  // an earlier renaming already wrote "[+]" as "+"
        else
            return TermRef(x);
        if (converted == name) return letter;
        if (converted == text) return TermRef(x);
        return termref_from_string(std::move(converted));
    }

    int plan(Term* t, TermRef& done, Term** parts) {
        if (is_atom_cell(t)) {
            done = term_cell_text(t) == name ? letter : TermRef(t);
            return -1;
        }
        switch (term_cell_binder_shape(t)) {
            case 'i':
                parts[0] = term_right_cell(term_left_cell(t));  // z
                parts[1] = term_right_cell(t);                  // w
                return 2;
            case 'u':
                parts[0] = term_right_cell(t);  // body
                return 1;
            default:
                parts[0] = term_left_cell(t);
                parts[1] = term_right_cell(t);
                return 2;
        }
    }

    TermRef finish(Term* t, TermRef* made) {
        switch (term_cell_binder_shape(t)) {
            case 'i': {
                Term* l = term_left_cell(t);
                Term* ll = term_left_cell(l);
                TermRef y = binder(term_right_cell(ll));
                TermRef head = rebuild_pair(ll, TermRef(term_left_cell(ll)), std::move(y));
                TermRef left = rebuild_pair(l, std::move(head), std::move(made[0]));
                return rebuild_pair(t, std::move(left), std::move(made[1]));
            }
            case 'u': {
                Term* l = term_left_cell(t);
                TermRef x = binder(term_right_cell(l));
                TermRef left = rebuild_pair(l, TermRef(term_left_cell(l)), std::move(x));
                return rebuild_pair(t, std::move(left), std::move(made[0]));
            }
            default: return rebuild_pair(t, std::move(made[0]), std::move(made[1]));
        }
    }
};

}  // namespace

TermRef expand_backquotes(TermRef term) {
    BackquoteRule rule;
    return rewrite_bottom_up(std::move(term), rule);
}

TermRef rewrite_brace_forms(TermRef term) {
    BraceRule rule;
    return rewrite_bottom_up(std::move(term), rule);
}

TermRef term_rename_variable(TermRef term, std::string name, char letter) {
    VOR_ASSERT(letter >= 'a' && letter <= 'z');
    if (!is_atom_name(name)) return term;
    RenameRule rule{std::move(name), termref_from_string(std::string(1, letter))};
    return rewrite_bottom_up(std::move(term), rule);
}

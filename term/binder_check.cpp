// Finding a binder that binds something other than a valid name.
#include "term/binder_check.h"

#include <string>
#include <vector>

#include "term/text_util.h"

namespace {

bool is_exactly(const Term* t, char c) {
    return term_header_is_atom(t) && term_cell_text_length(t) == 1 && term_text_cell(t)[0] == c;
}

// The whole text of a cell passes is_valid_name; a pair's whole text is empty and fails.
bool binds_valid_name(const Term* t) {
    if (!term_header_is_atom(t)) return false;
    return is_valid_name(std::string(term_text_cell(t), term_cell_text_length(t)));
}

}  // namespace

TermRef find_bad_binder(TermRef term) {
    std::vector<Term*> todo{term.get()};
    while (!todo.empty()) {
        Term* t = todo.back();
        todo.pop_back();
        if (term_header_is_atom(t)) continue;
        Term* l = term_left_cell(t);
        Term* r = term_right_cell(t);
        if (term_header_is_atom(l)) {
            todo.push_back(r);
            continue;
        }
        Term* ll = term_left_cell(l);
        if (is_exactly(ll, '\\')) {
            // ((\ x) body): the bound name x itself is not searched.
            if (!binds_valid_name(term_right_cell(l))) return TermRef(t);
            todo.push_back(r);
            continue;
        }
        if (!term_header_is_atom(ll) && is_exactly(term_left_cell(ll), '{')) {
            // ((({ y) z) w): the pattern y is not searched; z comes before w.
            if (!binds_valid_name(term_right_cell(ll))) return TermRef(t);
            todo.push_back(r);
            todo.push_back(term_right_cell(l));
            continue;
        }
        todo.push_back(r);
        todo.push_back(l);
    }
    return termref_from_text("");
}

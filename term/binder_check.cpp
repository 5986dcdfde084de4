// Finding a binder that binds something other than a valid name.
#include "term/binder_check.h"

#include <string>
#include <vector>

#include "term/text_util.h"

namespace {

// The whole text of a cell passes is_valid_name; a pair's whole text is empty and fails.
bool binds_valid_name(const Term* t) {
    if (!term_header_is_atom(t)) return false;
    return is_valid_name(std::string(term_text_cell(t), term_cell_text_length(t)));
}

}  // namespace

char term_cell_binder_shape(const Term* t) {
    if (term_header_is_atom(t)) return 'o';
    const Term* l = term_left_cell(t);
    if (term_header_is_atom(l)) return 'o';
    const Term* ll = term_left_cell(l);
    if (term_cell_is_byte(ll, '\\')) return 'u';
    if (term_header_is_atom(ll)) return 'o';
    return term_cell_is_byte(term_left_cell(ll), '{') ? 'i' : 'o';
}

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
        if (term_cell_is_byte(ll, '\\')) {
            // ((\ x) body): the bound name x itself is not searched.
            if (!binds_valid_name(term_right_cell(l))) return TermRef(t);
            todo.push_back(r);
            continue;
        }
        if (!term_header_is_atom(ll) && term_cell_is_byte(term_left_cell(ll), '{')) {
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

// Sorted name lists built of term cells, and the walks that collect a term's names.
#include "front/names.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "term/binder_check.h"
#include "term/text_util.h"

namespace {

// The whole text of a cell; the empty text for a pair.
bool is_atom_cell(const Term* t) {
    return term_header_is_atom(t);
}

// The text of the name at the head of a list cell.
std::string_view head_text(const Term* list) {
    const Term* head = term_left_cell(list);
    return is_atom_cell(head) ? term_cell_text(head) : std::string_view();
}

TermRef empty_list() {
    return termref_from_text("()");
}

// Puts the given name cells, first to last, in front of tail.
TermRef prepend_all(const std::vector<Term*>& names, TermRef tail) {
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        tail = term_new_pair(TermRef(*it), std::move(tail));
    return tail;
}

// The names bound by binder parts (L R), L an atom beginning "{" or "\" and R an atom,
// whose being one letter is the given flag.
TermRef bound_names(TermRef term, bool letters) {
    std::map<std::string, bool> found;
    std::vector<const Term*> todo{term.get()};
    while (!todo.empty()) {
        const Term* t = todo.back();
        todo.pop_back();
        if (is_atom_cell(t)) continue;
        const Term* l = term_left_cell(t);
        const Term* r = term_right_cell(t);
        unsigned char head = term_first_byte(l);
        if (is_atom_cell(l) && (head == '{' || head == '\\') && is_atom_cell(r)) {
            std::string name(term_cell_text(r));
            if (is_variable_name(name) == letters) found.emplace(std::move(name), true);
            continue;
        }
        todo.push_back(r);
        todo.push_back(l);
    }
    TermRef list = empty_list();
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        list = term_new_pair(termref_from_string(it->first), std::move(list));
    return list;
}

}  // namespace

TermRef name_list_single(TermRef name) {
    return term_new_pair(std::move(name), empty_list());
}

TermRef name_list_union(TermRef a, TermRef b) {
    std::vector<Term*> front;
    Term* x = a.get();
    Term* y = b.get();
    while (!is_atom_cell(x) && !is_atom_cell(y)) {
        std::string_view hx = head_text(x);
        std::string_view hy = head_text(y);
        if (hx == hy) {
            front.push_back(term_left_cell(x));
            x = term_right_cell(x);
            y = term_right_cell(y);
        } else if (hx < hy) {
            front.push_back(term_left_cell(x));
            x = term_right_cell(x);
        } else {
            front.push_back(term_left_cell(y));
            y = term_right_cell(y);
        }
    }
    // Whichever list ran out first, the other one's remainder is shared as the tail.
    return prepend_all(front, TermRef(is_atom_cell(x) ? y : x));
}

bool name_list_contains(TermRef list, TermRef name) {
    std::string_view n = term_cell_text(name.get());
    for (const Term* t = list.get(); !is_atom_cell(t); t = term_right_cell(t)) {
        std::string_view h = head_text(t);
        if (h == n) return true;
        if (n < h) return false;
    }
    return false;
}

TermRef name_list_remove(TermRef list, TermRef name) {
    std::string_view n = term_cell_text(name.get());
    std::vector<Term*> front;
    for (Term* t = list.get(); !is_atom_cell(t); t = term_right_cell(t)) {
        std::string_view h = head_text(t);
        if (h == n) return prepend_all(front, TermRef(term_right_cell(t)));
        if (n < h) break;
        front.push_back(term_left_cell(t));
    }
    // The name is not listed: the list is its own answer.
    return list;
}

TermRef name_list_insert(TermRef list, TermRef name) {
    std::string_view n = term_cell_text(name.get());
    std::vector<Term*> front;
    Term* t = list.get();
    for (; !is_atom_cell(t); t = term_right_cell(t)) {
        std::string_view h = head_text(t);
        if (h == n) return list;
        if (n < h) break;
        front.push_back(term_left_cell(t));
    }
    TermRef tail = term_new_pair(std::move(name), TermRef(t));
    return prepend_all(front, std::move(tail));
}

int64_t name_list_length(TermRef list) {
    int64_t n = 0;
    for (const Term* t = list.get(); !is_atom_cell(t); t = term_right_cell(t)) ++n;
    return n;
}

TermRef bound_names_not_letters(TermRef term) {
    return bound_names(std::move(term), false);
}

TermRef bound_names_letters(TermRef term) {
    return bound_names(std::move(term), true);
}

TermRef free_names(TermRef term) {
    // An occurrence is free when no binder around it binds its name, so one walk with the
    // count of each name bound at the current place answers the whole term.
    struct Step {
        Term* cell;        // the term to visit, or null to end a binder's scope
        std::string name;  // the name whose scope ends
    };
    std::map<std::string, int64_t> bound;
    std::map<std::string, Term*> found;
    std::vector<Step> todo;
    todo.push_back({term.get(), {}});
    while (!todo.empty()) {
        Step step = std::move(todo.back());
        todo.pop_back();
        Term* t = step.cell;
        if (t == nullptr) {
            if (--bound[step.name] == 0) bound.erase(step.name);
            continue;
        }
        if (is_atom_cell(t)) {
            unsigned char first = term_first_byte(t);
            if (first == '{' || first == '\\') continue;
            std::string text(term_cell_text(t));
            if (!is_atom_name(text) || bound.count(text) != 0) continue;
            found.emplace(std::move(text), t);
            continue;
        }
        switch (term_cell_binder_shape(t)) {
            case 'u': {
                // ((\ x) body): x is bound in body.
                Term* x = term_right_cell(term_left_cell(t));
                std::string name = name_to_atom_text(std::string(term_cell_text(x)));
                ++bound[name];
                todo.push_back({nullptr, name});
                todo.push_back({term_right_cell(t), {}});
                break;
            }
            case 'i': {
                // ((({ y) z) w): y is bound in w, not in z.
                Term* l = term_left_cell(t);
                Term* y = term_right_cell(term_left_cell(l));
                std::string name = name_to_atom_text(std::string(term_cell_text(y)));
                todo.push_back({term_right_cell(l), {}});
                ++bound[name];
                todo.push_back({nullptr, name});
                todo.push_back({term_right_cell(t), {}});
                break;
            }
            default:
                todo.push_back({term_right_cell(t), {}});
                todo.push_back({term_left_cell(t), {}});
        }
    }
    TermRef list = empty_list();
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        list = term_new_pair(TermRef(it->second), std::move(list));
    return list;
}

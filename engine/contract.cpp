// Contracts a saturated application: builtin calls, substitution, data-atom unfolding, memoised
// globals and their cycle markers.
#include "engine/contract.h"

#include <array>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "engine/unfold.h"
#include "term/analysis.h"
#include "term/raw.h"
#include "term/tables.h"
#include "term/text_value.h"

namespace {

// 12: a saturated application carries at most ten arguments (a head taking
// eleven or more never counts down), with room to spare.
constexpr int kMaxArguments = 12;

Term* left_of(const Term* t) {
    return term_left_cell(t);
}
Term* right_of(const Term* t) {
    return term_right_cell(t);
}

TermRef fresh(const char* text) {
    return TermRef(term_make_atom(text));
}

// The pair (left right) as a new cell; both stay with the caller.
TermRef pair(Term* left, Term* right) {
    return TermRef(term_make_pair_cell(left, right));
}

// The next state (k focus).
TermRef next_state(Term* k, const TermRef& focus) {
    return pair(k, focus.get());
}

// The state ("I" focus) that ends the evaluation with the focus.
TermRef raised_state(const TermRef& focus) {
    return pair(engine_outer_atom(), focus.get());
}

// The atom's text is exactly the one byte c.
bool atom_is_exactly(const Term* t, char c) {
    return term_header_is_atom(t) && term_text_cell(t)[0] == c && term_text_cell(t)[1] == '\0';
}

// Binder kind: 'u' for ((\ y) b), 'i' for ((({ y) z) w), 'o' otherwise.
char binder_kind(const Term* t) {
    if (term_header_is_atom(t) || term_header_is_atom(left_of(t))) return 'o';
    const Term* ll = left_of(left_of(t));
    if (atom_is_exactly(ll, '\\')) return 'u';
    if (term_header_is_atom(ll)) return 'o';
    return atom_is_exactly(left_of(ll), '{') ? 'i' : 'o';
}

// Free-variable mask over "a" to "z".
uint32_t free_mask(const Term* t) {
    if (engine_is_text(t)) return 0;
    unsigned char c = term_first_byte(t);
    if (term_header_is_atom(t) && ((c >= '0' && c <= '9') || c == '[')) return 0;
    return term_cache(t);
}

// The bit of a binder's variable: the first byte of its name atom; 0 when that
// is no letter "a" to "z".
uint32_t variable_bit(const Term* name) {
    unsigned char c = term_first_byte(name);
    return (c >= 'a' && c <= 'z') ? uint32_t{1} << (c - 'a') : 0;
}

// Replaces the free occurrences of the letters in the set by their values, all
// at once; values[i] is the closed value of letter "a" + i. At each node only
// the letters free in it go on, so binders shield their bodies and a part with
// none of them is shared. Walked with an explicit stack, children first.
TermRef substitute_letters(Term* root, Term* const* values, uint32_t letters) {
    enum Stage : uint8_t { kVisit, kLambda, kBrace, kPair };
    struct Task {
        Term* t;
        uint32_t letters;
        Stage stage;
    };
    // The stacks are kept between calls: substitution runs at most every
    // contraction, and nothing it calls substitutes in turn.
    static std::vector<Task> todo;
    static std::vector<TermRef> done;
    todo.push_back({root, letters, kVisit});
    while (!todo.empty()) {
        Task task = todo.back();
        todo.pop_back();
        Term* t = task.t;
        switch (task.stage) {
            case kVisit: {
                engine_analyze(t);
                uint32_t here = task.letters & free_mask(t);
                if (here == 0) {
                    done.push_back(TermRef(t));
                } else if (term_header_is_atom(t)) {
                    // Only a variable atom has a letter in its mask.
                    Term* v = values[term_first_byte(t) - 'a'];
                    VOR_ASSERT(v != nullptr);
                    done.push_back(TermRef(v));
                } else {
                    char kind = binder_kind(t);
                    if (kind == 'u') {
                        // ((\ y) b) -> ((\ y) b'); y is not among the letters here.
                        todo.push_back({t, 0, kLambda});
                        todo.push_back({right_of(t), here, kVisit});
                    } else if (kind == 'i') {
                        // ((({ y) z) w) -> ((({ y) z') w'); y binds in w only.
                        uint32_t bound = variable_bit(right_of(left_of(left_of(t))));
                        todo.push_back({t, 0, kBrace});
                        todo.push_back({right_of(t), here & ~bound, kVisit});
                        todo.push_back({right_of(left_of(t)), here, kVisit});
                    } else {
                        todo.push_back({t, 0, kPair});
                        todo.push_back({right_of(t), here, kVisit});
                        todo.push_back({left_of(t), here, kVisit});
                    }
                }
                break;
            }
            case kLambda: {
                TermRef body = std::move(done.back());
                done.pop_back();
                done.push_back(pair(left_of(t), body.get()));
                break;
            }
            case kBrace: {
                TermRef w = std::move(done.back());
                done.pop_back();
                TermRef z = std::move(done.back());
                done.pop_back();
                TermRef bound = pair(left_of(left_of(t)), z.get());
                done.push_back(pair(bound.get(), w.get()));
                break;
            }
            case kPair: {
                TermRef r = std::move(done.back());
                done.pop_back();
                TermRef l = std::move(done.back());
                done.pop_back();
                done.push_back(pair(l.get(), r.get()));
                break;
            }
        }
    }
    TermRef result = std::move(done.back());
    done.pop_back();
    return result;
}

// The arguments of an application in written order, and its head.
struct Spine {
    Term* head;
    Term* args[kMaxArguments];
    int count;
};

Spine gather(Term* x) {
    Spine s;
    Term* reversed[kMaxArguments];
    int n = 0;
    Term* c = x;
    for (;;) {
        engine_analyze(c);
        if (term_header_is_atom(c) || engine_is_text(c)) break;
        VOR_ASSERT(n < kMaxArguments);
        reversed[n++] = right_of(c);
        c = left_of(c);
    }
    s.head = c;
    s.count = n;
    for (int i = 0; i < n; ++i) s.args[i] = reversed[n - 1 - i];
    return s;
}

// A builtin's answer that ends the evaluation: a pair whose left child is an
// atom beginning with ")" or "]".
bool is_raised(const TermRef& r) {
    const Term* t = r.get();
    if (term_header_is_atom(t)) return false;
    const Term* left = left_of(t);
    if (!term_header_is_atom(left)) return false;
    unsigned char c = term_first_byte(left);
    return c == ')' || c == ']';
}

TermRef call_builtin(Term* k, Term* x, const Spine& spine, BuiltinFunction function) {
    // The list of arguments holds one reference to each until the builtin has
    // returned: with the application's own and the builtin's handle, an
    // argument nothing else holds has exactly three.
    TermRef held[kMaxArguments];
    for (int i = 0; i < spine.count; ++i) held[i] = TermRef(spine.args[i]);
    TermRef r = function(TermRef(x));
    VOR_ASSERT(r.get() != nullptr);
    if (is_raised(r)) return raised_state(r);
    return next_state(k, r);
}

TermRef contract_number(Term* k, const Term* head) {
    std::string s(term_text_cell(head), term_cell_text_length(head));
    TermRef h = number_head_cell(s);
    TermRef t = number_tail_cell(std::move(s));
    TermRef v = fresh("V");
    TermRef vh = pair(v.get(), h.get());
    return next_state(k, pair(vh.get(), t.get()));  // (n a) -> ((V h) t)
}

TermRef contract_text(Term* k, Term* head, Term* a) {
    TermRef text(head);
    if (is_empty_bracket_text(text)) {
        // ([] a) -> ((a (X J)) K)
        TermRef xj = pair(fresh("X").get(), fresh("J").get());
        TermRef axj = pair(a, xj.get());
        return next_state(k, pair(axj.get(), fresh("K").get()));
    }
    if (term_header_is_atom(a) && term_first_byte(a) == 'G') {
        // (s G) -> ((V init) last)
        TermRef init = bracket_text_init(text);
        TermRef last = bracket_text_last(std::move(text));
        TermRef vi = pair(fresh("V").get(), init.get());
        return next_state(k, pair(vi.get(), last.get()));
    }
    // (s a) -> ((a (X J)) u)
    TermRef u = bracket_text_unfold(std::move(text));
    TermRef xj = pair(fresh("X").get(), fresh("J").get());
    TermRef axj = pair(a, xj.get());
    return next_state(k, pair(axj.get(), u.get()));
}

TermRef contract_raw(Term* k, Term* head) {
    TermRef raw(head);
    uint64_t n = raw_payload_length(raw);
    if (n == 0) return next_state(k, fresh("Z"));             // (() a) -> Z
    if (n == 1) return next_state(k, raw_byte_to_tree(raw));  // byte tree
    TermRef l = raw_left_part(raw);
    TermRef r = raw_right_part(std::move(raw));
    TermRef vl = pair(fresh("V").get(), l.get());
    return next_state(k, pair(vl.get(), r.get()));  // (raw a) -> ((V left) right)
}

TermRef contract_update(Term* k, const Term* head, Term* value) {
    // ((")name" v)) -> v, recorded as the definition of name.
    std::string name(term_text_cell(head) + 1);
    auto& defs = definitions();
    auto it = defs.find(name);
    VOR_ASSERT(it != defs.end());
    engine_analyze(value);
    VOR_ASSERT(engine_is_value(value));
    TermRef v(value);
    if (binder_kind(value) == 'u') {
        // A lambda form would give the name an arity of its own; ((B I) v)
        // behaves alike when applied and keeps the name's arity 0.
        TermRef bi = pair(fresh("B").get(), fresh("I").get());
        v = pair(bi.get(), value);
    }
    VOR_ASSERT(global_names().count(name) == 0);
    it->second = v;
    return next_state(k, v);
}

TermRef contract_error(const Spine& spine) {
    // ((]e a) b) -> "]" + text of a, ending the evaluation.
    TermRef a(spine.args[0]);
    return raised_state(termref_from_string("]" + term_atom_text(a)));
}

TermRef contract_global(Term* k, const Spine& spine, std::string name) {
    auto& defs = definitions();
    auto it = defs.find(name);
    if (it == defs.end()) return raised_state(termref_from_string("]" + name));
    Term* d = it->second.get();
    Term* values[26] = {};
    uint32_t letters = 0;
    int binders = 0;
    while (binder_kind(d) == 'u') {
        unsigned char c = term_first_byte(right_of(left_of(d)));
        VOR_ASSERT(c >= 'a' && c <= 'z');
        VOR_ASSERT(binders < spine.count);
        // Later binders overwrite earlier ones of the same letter: the
        // innermost binder of a letter takes its argument.
        values[c - 'a'] = spine.args[binders++];
        letters |= uint32_t{1} << (c - 'a');
        d = right_of(d);
    }
    VOR_ASSERT(binders == spine.count);
    if (binders > 0) return next_state(k, substitute_letters(d, values, letters));
    if (term_header_is_atom(d) && term_first_byte(d) == ')')
        return raised_state(termref_from_string(")" + name));  // black hole: cycle marker
    engine_analyze(d);
    if (engine_is_value(d) || global_names().count(name) != 0) return next_state(k, TermRef(d));
    // g -> ((")g" d)), the definition a black hole meanwhile.
    TermRef definition = std::move(it->second);
    it->second = fresh(")");
    TermRef marker = termref_from_string(")" + name);
    return next_state(k, pair(marker.get(), definition.get()));
}

}  // namespace

Term* engine_frame_atom() {
    static TermRef atom = fresh("B");
    return atom.get();
}

Term* engine_argument_atom() {
    static TermRef atom = fresh("T");
    return atom.get();
}

Term* engine_outer_atom() {
    static TermRef atom = fresh("I");
    return atom.get();
}

bool engine_head_is_lazy(const Term* t) {
    // "&", "|" and A to Z without G, M, O, P, S, W and Y.
    static constexpr auto lazy = [] {
        std::array<bool, 256> set{};
        for (const char* c = "&|ABCDEFHIJKLNQRTUVXZ"; *c; ++c)
            set[static_cast<unsigned char>(*c)] = true;
        return set;
    }();
    while (!term_header_is_atom(t)) {
        if (engine_is_text(t)) return false;
        t = left_of(t);
    }
    return lazy[term_first_byte(t)];
}

TermRef contract_redex(TermRef state) {
    Term* k = left_of(state.get());
    Term* x = right_of(state.get());
    engine_analyze(x);
    VOR_ASSERT(free_mask(x) == 0);
    VOR_ASSERT(!engine_is_text(x) && engine_arity_left(x) == 0);
    Spine spine = gather(x);
    Term* head = spine.head;
    if (engine_is_text(head)) return contract_text(k, head, spine.args[0]);
    const char* text = term_text_cell(head);
    switch (static_cast<unsigned char>(text[0])) {
        case '{':
            if (text[1] != '\0') break;
            // ((({ y) z) w) -> w[z/y]
            return next_state(k, term_substitute(TermRef(spine.args[2]), TermRef(spine.args[1]),
                                                 char(term_first_byte(spine.args[0]))));
        case '\\':
            if (text[1] != '\0') break;
            // (((\ y) w) v) -> w[v/y]
            return next_state(k, term_substitute(TermRef(spine.args[1]), TermRef(spine.args[2]),
                                                 char(term_first_byte(spine.args[0]))));
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': return contract_number(k, head);
        case '(': return contract_raw(k, head);
        case ' ':
            // (r a) -> (e a), e the double tree of r
            return next_state(k, pair(real_unfold(TermRef(head)).get(), spine.args[0]));
        case ')': return contract_update(k, head, spine.args[0]);
        case ']': return contract_error(spine);
        default:
            if (text[0] >= 'a' && text[0] <= 'z') {
                // Every builtin's name begins with a lower-case letter, so no
                // other head is looked up in the registry.
                std::string name(text);
                auto& registry = builtin_registry_init();
                auto it = registry.find(name);
                if (it != registry.end()) return call_builtin(k, x, spine, it->second.function);
                return contract_global(k, spine, std::move(name));
            }
            break;
    }
    return contract_global(k, spine, std::string(text));
}

TermRef term_substitute(TermRef t, TermRef v, char x) {
    VOR_ASSERT(x >= 'a' && x <= 'z');
    Term* values[26] = {};
    values[x - 'a'] = v.get();
    return substitute_letters(t.get(), values, uint32_t{1} << (x - 'a'));
}

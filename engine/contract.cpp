// Contracts a saturated application: builtin calls, substitution, data-atom unfolding, memoised
// globals and their cycle markers.
#include "engine/contract.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/registry.h"
#include "engine/template.h"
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

// The next focus under the same continuation.
EngineNext next_state(TermRef focus) {
    return EngineNext{std::move(focus), false};
}

// The focus that ends the evaluation: the continuation becomes "I".
EngineNext raised_state(TermRef focus) {
    return EngineNext{std::move(focus), true};
}

// A stack that keeps its storage between uses; grows by doubling.
template <typename T>
struct ReusedStack {
    std::vector<T> cells;
    size_t top = 0;

    void push(const T& v) {
        if (top == cells.size()) cells.resize(cells.empty() ? 64 : 2 * cells.size());
        cells[top++] = v;
    }
    T pop() { return cells[--top]; }
    T& back() { return cells[top - 1]; }
    bool empty() const { return top == 0; }
    // A very deep walk leaves a large buffer behind; give it back.
    void trim() {
        if (top == 0 && cells.size() > (size_t{1} << 16)) std::vector<T>().swap(cells);
    }
};

// Replaces the free occurrences of the letters in the set by their values, all
// at once; values[i] is the closed value of letter "a" + i. At each node only
// the letters free in it go on, so binders shield their bodies and a part with
// none of them is shared. Walked with an explicit stack of the nodes being
// rebuilt; each resumes at its next child once the one before is done.
// Answers a bare cell: a part of root or a value, which their holders keep, or
// a new pair that nobody holds yet.
Term* substitute_cells(Term* root, Term* const* values, uint32_t letters) {
    struct Frame {
        Term* t;
        uint32_t letters;  // the letters free in t, never 0
        char kind;
        uint8_t stage;  // children already done
    };
    // The stacks are kept between calls: substitution runs at most every
    // contraction, and nothing it calls substitutes in turn. The results are
    // bare cells: a shared part is held by the root, a new pair by nobody yet
    // until the pair above it is made, and the root's result by the handle
    // answered at the end.
    static ReusedStack<Frame> frames;
    static ReusedStack<Term*> done;
    engine_analyze(root);
    uint32_t here = letters & term_cell_free_mask(root);
    if (here == 0) return root;
    if (term_header_is_atom(root)) {
        Term* v = values[term_first_byte(root) - 'a'];
        VOR_ASSERT(v != nullptr);
        return v;
    }
    frames.push({root, here, term_cell_binder_kind(root), 0});
    for (;;) {
        Frame& f = frames.back();
        Term* t = f.t;
        int children = engine_substitution_parts(f.kind);
        bool descended = false;
        while (f.stage < children) {
            uint32_t h = f.letters;
            Term* c = engine_substitution_part(t, f.kind, f.stage, &h);
            ++f.stage;
            h &= term_cell_free_mask(c);
            if (h == 0) {
                done.push(c);
            } else if (term_header_is_atom(c)) {
                // Only a variable atom has a letter in its mask.
                Term* v = values[term_first_byte(c) - 'a'];
                VOR_ASSERT(v != nullptr);
                done.push(v);
            } else {
                frames.push({c, h, term_cell_binder_kind(c), 0});
                descended = true;
                break;
            }
        }
        if (descended) continue;
        // The parts are analysed (the root was, and so are the values), so
        // each new pair is analysed as it is made.
        Term* rebuilt;
        if (f.kind == 'u') {
            rebuilt = term_make_pair_cell(left_of(t), done.pop());
        } else if (f.kind == 'i') {
            Term* w = done.pop();
            Term* z = done.pop();
            Term* bound = term_make_pair_cell(left_of(left_of(t)), z);
            term_analyze_new_pair(bound);
            rebuilt = term_make_pair_cell(bound, w);
        } else {
            Term* r = done.pop();
            Term* l = done.pop();
            rebuilt = term_make_pair_cell(l, r);
        }
        term_analyze_new_pair(rebuilt);
        frames.pop();
        if (frames.empty()) {
            frames.trim();
            done.trim();
            return rebuilt;
        }
        done.push(rebuilt);
    }
}

// 48 levels: bodies of definitions are shallow, and a deeper part goes on
// with the explicit stack, so the machine stack stays small.
constexpr int kShallowDepth = 48;

// substitute_cells for an analysed part t in which some of the letters are
// free, by recursion while the depth lasts.
Term* substitute_shallow(Term* t, Term* const* values, uint32_t letters, int depth) {
    if (term_header_is_atom(t)) {
        // Only a variable atom has a letter in its mask.
        Term* v = values[term_first_byte(t) - 'a'];
        VOR_ASSERT(v != nullptr);
        return v;
    }
    if (depth == 0) return substitute_cells(t, values, letters);
    // One child, with the letters still free in it, or the child itself.
    auto part = [&](Term* c, uint32_t h) {
        h &= term_cell_free_mask(c);
        return h == 0 ? c : substitute_shallow(c, values, h, depth - 1);
    };
    Term* rebuilt;
    switch (term_cell_binder_kind(t)) {
        case 'u':  // ((\ y) b): b only, y not among the letters here
            rebuilt = term_make_pair_cell(left_of(t), part(right_of(t), letters));
            break;
        case 'i': {
            // ((({ y) z) w): z, then w without y, which binds in w only.
            Term* z = part(right_of(left_of(t)), letters);
            Term* w =
                part(right_of(t), letters & ~engine_variable_bit(right_of(left_of(left_of(t)))));
            Term* bound = term_make_pair_cell(left_of(left_of(t)), z);
            term_analyze_new_pair(bound);
            rebuilt = term_make_pair_cell(bound, w);
            break;
        }
        default: {
            Term* l = part(left_of(t), letters);
            Term* r = part(right_of(t), letters);
            rebuilt = term_make_pair_cell(l, r);
        }
    }
    term_analyze_new_pair(rebuilt);
    return rebuilt;
}

// The substitution of the letters into the root, shallow parts by recursion.
Term* substitute_root(Term* root, Term* const* values, uint32_t letters) {
    engine_analyze(root);
    uint32_t here = letters & term_cell_free_mask(root);
    if (here == 0) return root;
    return substitute_shallow(root, values, here, kShallowDepth);
}

// The next state (k w'), w' being w with the closed value v for the letter y,
// as term_substitute makes it.
EngineNext next_substituted(Term* w, Term* v, unsigned char y) {
    VOR_ASSERT(y >= 'a' && y <= 'z');
    Term* values[26];
    values[y - 'a'] = v;
    return next_state(TermRef(substitute_root(w, values, uint32_t{1} << (y - 'a'))));
}

// The arguments of an application in written order, and its head.
struct Spine {
    Term* head;
    Term* args[kMaxArguments];
    int count;
};

Spine gather(Term* x) {
    Spine s;
    // Counted first, so that the arguments go straight to their places.
    int n = 0;
    Term* c = x;
    for (;;) {
        engine_analyze(c);
        if (term_header_is_atom(c) || engine_is_text(c)) break;
        VOR_ASSERT(n < kMaxArguments);
        ++n;
        c = left_of(c);
    }
    s.head = c;
    s.count = n;
    c = x;
    for (int i = n; i-- > 0; c = left_of(c)) s.args[i] = right_of(c);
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

// What a head name stands for: its builtin, else its entry in Definitions.
// Each name has one entry, found from a head atom through the atom's note, so
// the hot path compares no text. While an evaluation runs, an entry's answer
// is kept. During an evaluation entries of the tables are overwritten (which
// the kept iterator sees) and added (the loaders extend Definitions), never
// removed, so an answer holds as long as the sizes of both tables stay what
// they were when it was found. The start of every outermost evaluation
// forgets all answers, since between evaluations the tables may be rebuilt;
// outside an evaluation every look-up finds its answer anew.
struct HeadEntry {
    uint64_t generation = 0;
    std::string name;
    size_t definitions_size = 0;
    size_t registry_size = 0;
    // The registry's entry is kept rather than its function, so that an
    // entry overwritten meanwhile is seen as it is now.
    bool is_builtin = false;
    BuiltinRegistry::iterator builtin;
    bool defined = false;
    Definitions::iterator definition;
    // The substitution of the definition's parameters, made at its first
    // contraction.
    std::unique_ptr<SubstitutionTemplate> substitution;
};

struct HeadCache {
    // Entries of older generations are stale; 0 is never current.
    uint64_t generation = 1;
    int evaluations = 0;
    // The entries by name; they live as long as the process, since atoms'
    // notes point at them.
    std::unordered_map<std::string, std::unique_ptr<HeadEntry>> names;
    // The entries of the one-byte names, by their byte: builtins answer new
    // atoms such as "K" and "H", whose notes are still empty.
    HeadEntry* one_byte[256] = {};
};

// Made before main: the hot path then needs no check that it exists. Never
// destroyed: its templates hold cells, which must not be released while the
// process ends with an evaluation under way.
HeadCache* const the_head_cache = new HeadCache;

HeadCache& head_cache() {
    return *the_head_cache;
}

// The tables every look-up reads, found once.
Definitions* const the_definitions = &definitions();
BuiltinRegistry* const the_registry = &builtin_registry_table();

// The entry of the head atom's name found by name; the atom's note then holds it.
HeadEntry& head_entry_by_name(Term* head, const char* name) {
    HeadCache& cache = head_cache();
    HeadEntry*& one = cache.one_byte[static_cast<unsigned char>(name[0])];
    bool one_byte = name[0] != '\0' && name[1] == '\0';
    HeadEntry* entry = one;
    if (!one_byte || entry == nullptr) {
        std::unique_ptr<HeadEntry>& slot = cache.names[std::string(name)];
        if (!slot) {
            slot = std::make_unique<HeadEntry>();
            slot->name = name;
        }
        entry = slot.get();
        if (one_byte) one = entry;
    }
    term_set_atom_note(head, reinterpret_cast<uintptr_t>(entry));
    return *entry;
}

// The entry of the head atom's name, through its note.
inline HeadEntry& head_entry(Term* head, const char* name) {
    uintptr_t note = term_atom_note(head);
    if (note != 0) return *reinterpret_cast<HeadEntry*>(note);
    return head_entry_by_name(head, name);
}

// The answer for the head atom found anew, whose text is the NUL-terminated
// name; the registry is consulted only when builtins may have that name.
HeadEntry& find_head(Term* head, const char* name, bool builtin_possible) {
    HeadCache& cache = head_cache();
    if (cache.evaluations == 0) ++cache.generation;
    HeadEntry& e = head_entry(head, name);
    Definitions& defs = *the_definitions;
    // Reading the registry refills it when it is empty, as a look-up by name
    // would.
    BuiltinRegistry* registry = builtin_possible ? &builtin_registry_init() : nullptr;
    e.generation = cache.generation;
    e.definitions_size = defs.size();
    e.registry_size = registry != nullptr ? registry->size() : 0;
    e.is_builtin = false;
    if (registry != nullptr) {
        e.builtin = registry->find(e.name);
        e.is_builtin = e.builtin != registry->end();
    }
    if (!e.is_builtin) {
        e.definition = defs.find(e.name);
        e.defined = e.definition != defs.end();
    }
    return e;
}

// The answer for the head atom: the one remembered through its note while it
// still holds, else found anew.
inline HeadEntry& look_up_head(Term* head, const char* name, bool builtin_possible) {
    HeadCache& cache = head_cache();
    if (cache.evaluations == 0) return find_head(head, name, builtin_possible);
    HeadEntry& e = head_entry(head, name);
    if (e.generation != cache.generation || e.definitions_size != the_definitions->size() ||
        (builtin_possible && e.registry_size != the_registry->size()))
        return find_head(head, name, builtin_possible);
#ifdef VOR_SANITIZE
    // Checked builds prove every remembered answer against the tables.
    if (builtin_possible) {
        auto it = builtin_registry_init().find(e.name);
        VOR_ASSERT(e.is_builtin ? it == e.builtin : it == the_registry->end());
    }
    if (!e.is_builtin) {
        auto found = the_definitions->find(e.name);
        VOR_ASSERT(e.defined ? found == e.definition : found == the_definitions->end());
    }
#endif
    return e;
}

// Builtins often answer a new atom of a one-byte capital name ("K", "H"):
// its arity is found through the name's head entry rather than by a search
// of Definitions, which is what the analysis would find.
void analyze_answer(Term* r) {
    if (!term_header_is_atom(r) || term_analysis_bits(r) != 0) return;
    const char* text = term_text_cell(r);
    if (text[0] < 'A' || text[0] > 'Z' || text[1] != '\0') return;
    HeadEntry& e = look_up_head(r, text, false);
    if (e.defined) term_set_arity(r, term_definition_arity(e.definition->second.get()));
}

EngineNext call_builtin(Term* x, const Spine& spine, BuiltinFunction function) {
    // The list of arguments holds one reference to each until the builtin has
    // returned: with the application's own and the builtin's handle, an
    // argument nothing else holds has exactly three.
    for (int i = 0; i < spine.count; ++i) term_retain(spine.args[i]);
    TermRef r = function(TermRef(x));
    VOR_ASSERT(r.get() != nullptr);
    for (int i = spine.count; i-- > 0;) term_release(spine.args[i]);
    analyze_answer(r.get());
    if (is_raised(r)) return raised_state(std::move(r));
    return next_state(std::move(r));
}

EngineNext contract_number(const Term* head) {
    std::string s(term_text_cell(head), term_cell_text_length(head));
    // (n a) -> Z when n only looks like a number, as "0," does
    if (!number_text_unfolds(s)) return next_state(fresh("Z"));
    TermRef h = number_head_cell(s);
    TermRef t = number_tail_cell(std::move(s));
    TermRef v = fresh("V");
    TermRef vh = pair(v.get(), h.get());
    return next_state(pair(vh.get(), t.get()));  // (n a) -> ((V h) t)
}

EngineNext contract_text(Term* head, Term* a) {
    TermRef text(head);
    if (is_empty_bracket_text(text)) {
        // ([] a) -> ((a (X J)) K)
        TermRef xj = pair(fresh("X").get(), fresh("J").get());
        TermRef axj = pair(a, xj.get());
        return next_state(pair(axj.get(), fresh("K").get()));
    }
    if (term_header_is_atom(a) && term_first_byte(a) == 'G') {
        // (s G) -> ((V init) last)
        TermRef init = bracket_text_init(text);
        TermRef last = bracket_text_last(std::move(text));
        TermRef vi = pair(fresh("V").get(), init.get());
        return next_state(pair(vi.get(), last.get()));
    }
    // (s a) -> ((a (X J)) u)
    TermRef u = bracket_text_unfold(std::move(text));
    TermRef xj = pair(fresh("X").get(), fresh("J").get());
    TermRef axj = pair(a, xj.get());
    return next_state(pair(axj.get(), u.get()));
}

EngineNext contract_raw(Term* head) {
    TermRef raw(head);
    uint64_t n = raw_payload_length(raw);
    if (n == 0) return next_state(fresh("Z"));             // (() a) -> Z
    if (n == 1) return next_state(raw_byte_to_tree(raw));  // byte tree
    TermRef l = raw_left_part(raw);
    TermRef r = raw_right_part(std::move(raw));
    TermRef vl = pair(fresh("V").get(), l.get());
    return next_state(pair(vl.get(), r.get()));  // (raw a) -> ((V left) right)
}

EngineNext contract_update(const Term* head, Term* value) {
    // ((")name" v)) -> v, recorded as the definition of name.
    std::string name(term_text_cell(head) + 1);
    auto& defs = definitions();
    auto it = defs.find(name);
    VOR_ASSERT(it != defs.end());
    engine_analyze(value);
    VOR_ASSERT(engine_is_value(value));
    TermRef v(value);
    if (term_cell_binder_kind(value) == 'u') {
        // A lambda form would give the name an arity of its own; ((B I) v)
        // behaves alike when applied and keeps the name's arity 0.
        TermRef bi = pair(fresh("B").get(), fresh("I").get());
        v = pair(bi.get(), value);
    }
    VOR_ASSERT(global_names().count(name) == 0);
    it->second = v;
    return next_state(std::move(v));
}

EngineNext contract_error(const Spine& spine) {
    // ((]e a) b) -> "]" + text of a, ending the evaluation.
    TermRef a(spine.args[0]);
    std::string text(1, ']');
    text += term_atom_text(a);
    return raised_state(termref_from_string(std::move(text)));
}

// The new atom of the byte c followed by the name.
TermRef marked_name(char c, std::string_view name) {
    std::string text(1, c);
    text += name;
    return termref_from_string(std::move(text));
}

EngineNext contract_global(const Spine& spine, HeadEntry& entry) {
    const std::string& name = entry.name;
    if (!entry.defined) return raised_state(marked_name(']', name));
    auto it = entry.definition;
    Term* d = it->second.get();
    if (term_cell_binder_kind(d) == 'u') {
        // The template made for this definition, or a new one when the
        // definition changed since.
        if (!entry.substitution || entry.substitution->definition.get() != d)
            entry.substitution = std::make_unique<SubstitutionTemplate>(
                template_build(d, !engine_head_is_lazy(spine.head)));
        VOR_ASSERT(entry.substitution->binders == spine.count);
        return next_state(TermRef(template_apply(*entry.substitution, spine.args)));
    }
    VOR_ASSERT(spine.count == 0);
    if (term_header_is_atom(d) && term_first_byte(d) == ')')
        return raised_state(marked_name(')', name));  // black hole: cycle marker
    engine_analyze(d);
    if (engine_is_value(d) || global_names().count(name) != 0) return next_state(TermRef(d));
    // g -> ((")g" d)), the definition a black hole meanwhile.
    TermRef definition = std::move(it->second);
    it->second = fresh(")");
    TermRef marker = marked_name(')', name);
    return next_state(pair(marker.get(), definition.get()));
}

}  // namespace

Term* engine_shared_atom(const char* text) {
    // Never released: states may still hold it while the process ends.
    Term* atom = term_make_atom(text);
    term_retain(atom);
    return atom;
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

namespace {

// The definition of T last found to have the shape of the prelude's; held
// for the life of the process, so that a later definition at the same address
// is no false match.
Term* swap_definition = nullptr;

// Whether T's definition d is ((\ a) ((\ b) (b a))), a and b distinct
// letters, while T's shared atom takes two arguments.
bool has_swap_shape(Term* d) {
    if (term_arity_code(engine_argument_atom()) != unsigned(kArityOffset + 2)) return false;
    if (term_cell_binder_kind(d) != 'u') return false;
    Term* a = right_of(left_of(d));
    Term* inner = right_of(d);
    if (term_cell_binder_kind(inner) != 'u') return false;
    Term* b = right_of(left_of(inner));
    Term* body = right_of(inner);
    if (term_header_is_atom(body)) return false;
    auto letter = [](const Term* t) {
        return engine_variable_bit(t) != 0 && term_cell_text_length(t) == 1 ? term_first_byte(t)
                                                                            : 0;
    };
    unsigned char ca = letter(a), cb = letter(b);
    return ca != 0 && cb != 0 && ca != cb && letter(left_of(body)) == cb &&
           letter(right_of(body)) == ca;
}

}  // namespace

bool engine_argument_frames_swap() {
    // Found as a contraction of T finds its definition, so a T defined anew
    // is seen.
    HeadEntry& e = look_up_head(engine_argument_atom(), "T", false);
    if (!e.defined) return false;
    Term* d = e.definition->second.get();
    if (d == swap_definition) return true;
    if (!has_swap_shape(d)) return false;
    term_retain(d);
    if (swap_definition != nullptr) term_release(swap_definition);
    swap_definition = d;
    return true;
}

EngineNext engine_contract(Term* x) {
    engine_analyze(x);
    VOR_ASSERT(term_cell_free_mask(x) == 0);
    VOR_ASSERT(!engine_is_text(x) && engine_arity_left(x) == 0);
    Spine spine = gather(x);
    Term* head = spine.head;
    if (engine_is_text(head)) return contract_text(head, spine.args[0]);
    const char* text = term_text_cell(head);
    switch (static_cast<unsigned char>(text[0])) {
        case '{':
            if (text[1] != '\0') break;
            // ((({ y) z) w) -> w[z/y]
            return next_substituted(spine.args[2], spine.args[1], term_first_byte(spine.args[0]));
        case '\\':
            if (text[1] != '\0') break;
            // (((\ y) w) v) -> w[v/y]
            return next_substituted(spine.args[1], spine.args[2], term_first_byte(spine.args[0]));
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': return contract_number(head);
        case '(': return contract_raw(head);
        case ' ':
            // (r a) -> (e a), e the double tree of r
            return next_state(pair(real_unfold(TermRef(head)).get(), spine.args[0]));
        case ')': return contract_update(head, spine.args[0]);
        case ']': return contract_error(spine);
        default: break;
    }
    // Every builtin's name begins with a lower-case letter, so no other head
    // is looked up in the registry.
    HeadEntry& entry = look_up_head(head, text, text[0] >= 'a' && text[0] <= 'z');
    if (entry.is_builtin) return call_builtin(x, spine, entry.builtin->second.function);
    return contract_global(spine, entry);
}

TermRef contract_redex(TermRef state) {
    // The state holds the application while it is contracted, as the step
    // loop's own reference does.
    EngineNext next = engine_contract(right_of(state.get()));
    Term* k = next.raised ? engine_outer_atom() : left_of(state.get());
    return pair(k, next.focus.get());
}

void engine_begin_evaluation() {
    HeadCache& cache = head_cache();
    if (cache.evaluations++ == 0) ++cache.generation;
}

void engine_heads_changed() {
    ++head_cache().generation;
}

void engine_end_evaluation() {
    HeadCache& cache = head_cache();
    VOR_ASSERT(cache.evaluations > 0);
    --cache.evaluations;
}

TermRef term_substitute(TermRef t, TermRef v, char x) {
    VOR_ASSERT(x >= 'a' && x <= 'z');
    Term* values[26] = {};
    values[x - 'a'] = v.get();
    return TermRef(substitute_root(t.get(), values, uint32_t{1} << (x - 'a')));
}

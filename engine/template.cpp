// Substitution templates: a definition's body compiled once into the pair
// makings that its substitution performs.
#include "engine/template.h"

#include <unordered_map>

#include "engine/contract.h"

namespace {

Term* left_of(const Term* t) {
    return term_left_cell(t);
}
Term* right_of(const Term* t) {
    return term_right_cell(t);
}

// The operand that the stack supplies.
constexpr TemplateOperand kFromStack{nullptr, -1};

bool from_stack(const TemplateOperand& o) {
    return o.arg < 0 && o.cell == nullptr;
}

// Fixes the analysis of the operations whose pair's analysis depends on no
// argument. The operations are run once on stand-ins for the arguments, and
// an operation is fixed when the facts its analysis reads come from the body
// or from fixed pairs only: the left part, the parts the binder forms are
// recognised by, and the right part, which may be an argument when it is
// sure to be a value (no argument's analysis is read then: a value waits for
// an argument or is a text, is not pending and, being closed, has no free
// variable) unless the left part is a text (a pair of texts is one).
void fix_analyses(SubstitutionTemplate& t, bool values_only) {
    if (t.ops.empty()) return;
    // "0": a value, closed, no text.
    TermRef stand_in = TermRef(term_make_atom("0"));
    engine_analyze(stand_in.get());
    std::vector<Term*> stack;
    auto part_of = [&](const TemplateOperand& o) {
        if (!from_stack(o)) return o.arg >= 0 ? stand_in.get() : o.cell;
        Term* c = stack.back();
        stack.pop_back();
        return c;
    };
    // The operation that made a model pair, -1 for the inner pair of a brace
    // form; cells not found are the body's.
    std::unordered_map<const Term*, int> made_by;
    auto settled = [&](const Term* c) {
        if (c == stand_in.get()) return false;
        auto it = made_by.find(c);
        return it == made_by.end() || (it->second >= 0 && t.ops[size_t(it->second)].analysis != 0);
    };
    std::vector<TermRef> made;  // keeps the model's pairs until the end
    for (size_t i = 0; i < t.ops.size(); ++i) {
        TemplateOp& op = t.ops[i];
        Term* b = part_of(op.b);
        Term* a = op.kind == kTemplateLambda ? op.binder : part_of(op.a);
        bool fixed = op.kind != kTemplateBrace && settled(a);
        if (op.kind == kTemplateBrace) {
            a = term_make_pair_cell(op.binder, a);
            term_analyze_new_pair(a);
            made.emplace_back(a);
            made_by[a] = -1;
        }
        Term* pair = term_make_pair_cell(a, b);
        term_analyze_new_pair(pair);
        made.emplace_back(pair);
        made_by[pair] = int(i);
        if (b == stand_in.get())
            fixed = fixed && values_only && !term_cell_is_text(a);
        else
            fixed = fixed && settled(b);
        // The binder forms are recognised by the left of the left part, and
        // by the parts of that.
        if (fixed && !term_header_is_atom(a)) {
            Term* ll = left_of(a);
            fixed = settled(ll);
            if (fixed && !term_header_is_atom(ll))
                fixed = settled(left_of(ll)) && settled(right_of(ll));
        }
        if (fixed) op.analysis = pair->header & ~kRefcountMask;
        stack.push_back(pair);
    }
}

}  // namespace

SubstitutionTemplate template_build(Term* definition, bool values_only) {
    SubstitutionTemplate out;
    out.definition = TermRef(definition);
    // The position of the argument each letter takes: a later binder of a
    // letter shadows an earlier one.
    int16_t arg_of[26];
    uint32_t letters = 0;
    Term* body = definition;
    while (term_cell_binder_kind(body) == 'u') {
        unsigned char c = term_first_byte(right_of(left_of(body)));
        VOR_ASSERT(c >= 'a' && c <= 'z');
        arg_of[c - 'a'] = int16_t(out.binders++);
        letters |= uint32_t{1} << (c - 'a');
        body = right_of(body);
    }
    VOR_ASSERT(out.binders > 0);
    engine_analyze(body);
    // A part: shared when none of the letters are free in it, an argument
    // when it is a variable (only a variable atom has a letter in its mask).
    auto leaf = [&](Term* c, uint32_t h, TemplateOperand& o) {
        if (h == 0) {
            o = {c, -1};
            return true;
        }
        if (term_header_is_atom(c)) {
            o = {nullptr, arg_of[term_first_byte(c) - 'a']};
            return true;
        }
        return false;
    };
    if (leaf(body, letters & term_cell_free_mask(body), out.whole)) return out;

    // The walk of substitution: at each node only the letters free in it go
    // on, so binders shield their bodies. Explicit stack, post order.
    struct Frame {
        Term* t;
        uint32_t letters;
        char kind;
        uint8_t stage;
        TemplateOperand parts[2];
    };
    std::vector<Frame> frames;
    frames.push_back({body,
                      letters & term_cell_free_mask(body),
                      term_cell_binder_kind(body),
                      0,
                      {kFromStack, kFromStack}});
    size_t depth = 0;
    while (!frames.empty()) {
        Frame& f = frames.back();
        Term* t = f.t;
        int children = engine_substitution_parts(f.kind);
        bool descended = false;
        while (f.stage < children) {
            uint32_t h = f.letters;
            Term* c = engine_substitution_part(t, f.kind, f.stage, &h);
            TemplateOperand& part = f.parts[f.stage++];
            if (leaf(c, h & term_cell_free_mask(c), part)) continue;
            frames.push_back({c,
                              h & term_cell_free_mask(c),
                              term_cell_binder_kind(c),
                              0,
                              {kFromStack, kFromStack}});
            descended = true;
            break;
        }
        if (descended) continue;
        TemplateOp op;
        if (f.kind == 'u') {
            op = {kTemplateLambda, kFromStack, f.parts[0], left_of(t)};
        } else if (f.kind == 'i') {
            op = {kTemplateBrace, f.parts[0], f.parts[1], left_of(left_of(t))};
        } else {
            op = {kTemplatePair, f.parts[0], f.parts[1], nullptr};
        }
        // The stack's depth as the operation runs: its stack operands are
        // taken, its pair is put.
        size_t taken =
            size_t(op.kind != kTemplateLambda && from_stack(op.a)) + size_t(from_stack(op.b));
        depth = depth - taken + 1;
        if (depth > out.stack_depth) out.stack_depth = depth;
        out.ops.push_back(op);
        frames.pop_back();
    }
    fix_analyses(out, values_only);
    return out;
}

Term* template_apply(const SubstitutionTemplate& t, Term* const* args) {
    auto operand = [args](const TemplateOperand& o) { return o.arg >= 0 ? args[o.arg] : o.cell; };
    if (t.ops.empty()) return operand(t.whole);
    // 64: bodies of definitions are shallow; a deeper one gets a stack of its
    // own.
    Term* local[64];
    std::vector<Term*> deep;
    Term** stack = local;
    if (t.stack_depth > 64) {
        deep.resize(t.stack_depth);
        stack = deep.data();
    }
    size_t top = 0;
    for (const TemplateOp& op : t.ops) {
        Term* b = from_stack(op.b) ? stack[--top] : operand(op.b);
        Term* made;
        if (op.kind == kTemplateLambda) {
            made = term_make_pair_cell(op.binder, b);
        } else {
            Term* a = from_stack(op.a) ? stack[--top] : operand(op.a);
            if (op.kind == kTemplateBrace) {
                a = term_make_pair_cell(op.binder, a);
                term_analyze_new_pair(a);
            }
            made = term_make_pair_cell(a, b);
        }
        // The parts are analysed (the body was, and so are the arguments).
        if (op.analysis != 0) {
            term_set_pair_analysis(made, op.analysis);
#ifdef VOR_SANITIZE
            // Checked builds prove every fixed analysis.
            term_set_pair_analysis(made, 0);
            term_analyze_new_pair(made);
            VOR_ASSERT((made->header & ~kRefcountMask) == op.analysis);
#endif
        } else {
            term_analyze_new_pair(made);
        }
        stack[top++] = made;
    }
    VOR_ASSERT(top == 1);
    return stack[0];
}

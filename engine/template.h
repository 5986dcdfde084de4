// Substitution templates: a definition's body compiled once into the pair
// makings that its substitution performs.
//
// Contracting a global with parameters replaces the free occurrences of its
// binders' letters in its body by the arguments. Which parts of the body
// contain those letters, which binders shield them and how each rebuilt
// pair is shaped depend on the body alone, so a template walks the body once
// and keeps a list of operations in post order: each makes one pair of the
// result from parts of the body (shared), arguments, or pairs made by earlier
// operations. Applying it makes exactly the cells that substituting the
// arguments one letter at a time would make, analysed as they are made.
#pragma once

#include <cstdint>
#include <vector>

#include "term/term.h"

// One part of a pair to be made: an argument, a part of the body, or the
// result of an earlier operation (taken from the template's stack).
struct TemplateOperand {
    Term* cell;   // the body's part when arg < 0 and cell != null
    int16_t arg;  // the argument's position when >= 0
};

enum TemplateKind : uint8_t {
    kTemplatePair,    // (a b)
    kTemplateLambda,  // ((\ y) b): binder is the body's (\ y)
    kTemplateBrace,   // ((({ y) a) b): binder is the body's ({ y)
};

struct TemplateOp {
    TemplateKind kind;
    TemplateOperand a, b;
    Term* binder;
    // The analysis of the pair made when it depends on no argument (the
    // header word without its reference count, never 0: the arity code of
    // an analysed cell is not), else 0.
    uint64_t analysis = 0;
};

struct SubstitutionTemplate {
    // Held so that the cells the operations name stay alive and a changed
    // definition is told apart from this one by its address.
    TermRef definition;
    int binders = 0;
    // With no operations, the result is this operand.
    TemplateOperand whole{nullptr, -1};
    std::vector<TemplateOp> ops;
    size_t stack_depth = 0;
};

// The template of a definition ((\ y1) ... ((\ yn) body)), n >= 1, whose
// binders' letters are "a" to "z". With values_only, every argument it is
// applied to will be a value (its head is no lazy one, so it contracts only
// once they are), and the analysis of more pairs is fixed in advance.
SubstitutionTemplate template_build(Term* definition, bool values_only);

// The body with the arguments (closed terms, args[i] for the i-th binder; a
// later binder of the same letter takes its argument) substituted: a bare
// cell that is a part of the body or an argument, which their holders keep,
// or a new pair that nobody holds yet.
Term* template_apply(const SubstitutionTemplate& t, Term* const* args);

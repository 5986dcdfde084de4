// The checker's rewrites: backquotes, destructuring braces and renaming to letters.
#include "front/rewrite.h"

#include <gtest/gtest.h>

#include "tests/front/sexpr.h"

namespace {

struct Case {
    const char* term;
    const char* expected;
};

TEST(ExpandBackquotes, QuotesTheOperandAsWritten) {
    const Case cases[] = {
        {"(` (g x))", "((V [(g x)]) (g x))"},
        {"(f (` y))", "(f ((V [y]) y))"},
        // The inner form is expanded in the value; the outer text shows it as written.
        {"(` (g (` y)))", "((V [(g `y)]) (g ((V [y]) y)))"},
        {"(g (x y))", "(g (x y))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sexpr(expand_backquotes(sexpr_read(c.term))), c.expected) << c.term;
}

TEST(ExpandBackquotes, ATermWithoutBackquotesIsSharedWhole) {
    TermRef t = sexpr_read("((\\ x) (g (h x)))");
    EXPECT_EQ(expand_backquotes(t).get(), t.get());
}

TEST(RewriteBraceForms, PairPatternsOfTwoNames) {
    const Case cases[] = {
        {"((({ (a b)) z) w)", "((({ b) z) ((({ a) (b K)) ((({ b) (b H)) w)))"},
        {"((({ (a a)) z) w)", "((({ a) z) ((({ a) (a K)) ((({ a) (a H)) w)))"},
        // The second name is taken as an atom text in its components.
        {"((({ (a [+])) z) w)", "((({ [+]) z) ((({ a) (+ K)) ((({ [+]) (+ H)) w)))"},
        // Not rewritten: an atom pattern, a nested pattern, a pattern with no valid name.
        {"((({ x) z) w)", "((({ x) z) w)"},
        {"((({ ((a b) c)) z) w)", "((({ ((a b) c)) z) w)"},
        {"((({ (a 1)) z) w)", "((({ (a 1)) z) w)"},
        // Inner forms are rewritten too, bottom up.
        {"(f ((({ (p q)) z) q))", "(f ((({ q) z) ((({ p) (q K)) ((({ q) (q H)) q))))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sexpr(rewrite_brace_forms(sexpr_read(c.term))), c.expected) << c.term;
}

TEST(RenameVariable, EveryBinderAndAtomOfTheName) {
    struct RenameCase {
        const char* term;
        const char* name;
        char letter;
        const char* expected;
    };
    const RenameCase cases[] = {
        {"((\\ xy) ((+ xy) q))", "xy", 'a', "((\\ a) ((+ a) q))"},
        {"((\\ xy) ((\\ xy) xy))", "xy", 'a', "((\\ a) ((\\ a) a))"},
        // Free uses of the name get the letter as well.
        {"((\\ n) (count n))", "count", 'c', "((\\ n) (c n))"},
        {"((({ total) z) (f total))", "total", 'b', "((({ b) z) (f b))"},
        // "[+]" matches the name "+"; bound to another name it comes out as "+".
        {"((\\ [+]) (+ x))", "+", 'p', "((\\ p) (p x))"},
        {"((\\ [+]) (+ x))", "other", 'p', "((\\ +) (+ x))"},
        // A name that is no atom name leaves the term as it is.
        {"((\\ xy) xy)", "[+]", 'a', "((\\ xy) xy)"},
        // A binder that binds a pair is left as it stands.
        {"((\\ (xy b)) xy)", "xy", 'a', "((\\ (xy b)) a)"},
    };
    for (const RenameCase& c : cases)
        EXPECT_EQ(sexpr(term_rename_variable(sexpr_read(c.term), c.name, c.letter)), c.expected)
            << c.term;
}

TEST(RenameVariable, ABinderAlreadyWrittenAsItsAtomTextStillMatches) {
    // Renaming an earlier name turns a "[+]" binder into "+"; renaming "+" next must
    // give it its letter instead of failing on a binder that is no longer a valid name.
    TermRef t = sexpr_read("((\\ Q) ((\\ [+]) (+ Q)))");
    t = term_rename_variable(t, "Q", 'a');
    EXPECT_EQ(sexpr(t), "((\\ a) ((\\ +) (+ a)))");
    EXPECT_EQ(sexpr(term_rename_variable(t, "+", 'b')), "((\\ a) ((\\ b) (b a)))");
}

TEST(Rewrites, DeepTermsNeedNoMachineStack) {
    // A million nested lambdas binding long, each body applying g: far deeper than a
    // recursive rewrite survives.
    TermRef t = sexpr_read("long");
    TermRef head = sexpr_read("(\\ long)");
    TermRef g = sexpr_read("g");
    for (int i = 0; i < 1000000; ++i) t = term_new_pair(head, term_new_pair(g, t));
    EXPECT_EQ(expand_backquotes(t).get(), t.get());
    EXPECT_EQ(rewrite_brace_forms(t).get(), t.get());
    TermRef renamed = term_rename_variable(t, "long", 'q');
    TermRef inner = renamed;
    for (int i = 0; i < 1000000; ++i) inner = term_right(term_right(inner));
    EXPECT_EQ(term_atom_text(inner), "q");
    EXPECT_EQ(term_atom_text(term_right(term_left(renamed))), "q");
}

}  // namespace

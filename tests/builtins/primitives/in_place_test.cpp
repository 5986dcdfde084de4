// In-place writes as the engine calls them: a real application is contracted, and the write
// changes the argument where it lies only when nothing but the call holds it.
#include <gtest/gtest.h>

#include <string>

#include "engine/step.h"
#include "front/definer.h"
#include "front/prelude.h"
#include "numbers/integer.h"
#include "term/raw.h"
#include "term/tables.h"

namespace {

class InPlace : public ::testing::Test {
  protected:
    // The engine learns a builtin's arity from its placeholder definition; the tables go back
    // to the bare prelude afterwards, as the other tests of this binary expect them.
    void SetUp() override {
        install_prelude();
        define_builtin_placeholders(definitions());
    }
    void TearDown() override { install_prelude(); }

    // The application ((name x) 0) 120, which takes over the handle x.
    static TermRef write_first_byte(const char* name, TermRef x) {
        TermRef head = term_new_pair(termref_from_text(name), std::move(x));
        return term_new_pair(term_new_pair(std::move(head), termref_from_text("0")),
                             termref_from_text("120"));
    }
};

TEST_F(InPlace, AnUnsharedRawAtomIsChangedAndAnswered) {
    for (const char* name : {"rell", "cork"}) {
        TermRef raw = make_raw_atom("abc");
        Term* cell = raw.get();
        // The contraction step itself: the state (I application) becomes (I answer).
        TermRef state =
            term_new_pair(termref_from_text("I"), write_first_byte(name, std::move(raw)));
        state = reduce_step(std::move(state));
        TermRef answer = term_right(state);
        EXPECT_EQ(answer.get(), cell) << name;
        EXPECT_EQ(raw_payload(answer), "xbc") << name;
    }
    // The same through a whole evaluation.
    TermRef raw = make_raw_atom("abc");
    Term* cell = raw.get();
    TermRef answer = evaluate(write_first_byte("rell", std::move(raw)));
    EXPECT_EQ(answer.get(), cell);
    EXPECT_EQ(raw_payload(answer), "xbc");
}

TEST_F(InPlace, ARawAtomAGlobalHoldsIsCopied) {
    definitions()["buffer"] = make_raw_atom("abc");
    for (const char* name : {"rell", "cork"}) {
        TermRef answer = evaluate(write_first_byte(name, termref_from_text("buffer")));
        EXPECT_NE(answer.get(), definitions()["buffer"].get()) << name;
        EXPECT_EQ(raw_payload(answer), "xbc") << name;
        EXPECT_EQ(raw_payload(definitions()["buffer"]), "abc") << name;
    }
}

TEST_F(InPlace, ARawAtomASecondHandleHoldsIsCopied) {
    TermRef raw = make_raw_atom("abc");
    TermRef answer = evaluate(write_first_byte("rell", raw));
    EXPECT_NE(answer.get(), raw.get());
    EXPECT_EQ(raw_payload(answer), "xbc");
    EXPECT_EQ(raw_payload(raw), "abc");
}

TEST_F(InPlace, AValueBoundTwiceIsCopied) {
    // ((\a (plus (relh (rell a 0 120) 0) (relh a 0))) raw): the second use of a must still
    // read the old byte, so 120 + 97.
    TermRef lambda = term_new_pair(termref_from_text("\\"), termref_from_text("a"));
    auto apply = [](TermRef f, TermRef x) { return term_new_pair(std::move(f), std::move(x)); };
    auto text = [](const char* s) { return termref_from_text(s); };
    TermRef written = apply(apply(apply(text("rell"), text("a")), text("0")), text("120"));
    TermRef first = apply(apply(text("relh"), written), text("0"));
    TermRef second = apply(apply(text("relh"), text("a")), text("0"));
    TermRef body = apply(apply(text("plus"), first), second);
    TermRef program = apply(apply(lambda, body), make_raw_atom("abc"));
    EXPECT_EQ(term_to_int(evaluate(std::move(program))), 217);
}

}  // namespace

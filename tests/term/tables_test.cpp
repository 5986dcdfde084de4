// The global tables, the term order, interning, and deep terms.
#include "term/tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "term/analysis.h"
#include "term/raw.h"
#include "term_reader.h"

namespace {

using term_test::read;

TermRef termref_adopt_bytes(const std::string& bytes) {
    return TermRef(term_make_atom_bytes(bytes.data(), bytes.size()));
}

class Tables : public ::testing::Test {
  protected:
    void SetUp() override {
        term_test::clear_tables();
        term_test::define_small_prelude();
    }
    void TearDown() override { term_test::clear_tables(); }
};

TEST_F(Tables, TermOrder) {
    struct Case {
        TermRef a, b;
        int8_t order;
    };
    const Case cases[] = {
        {read("K"), read("(K x)"), 1},
        {read("(K x)"), read("K"), -1},
        {read("ab"), read("abc"), 1},
        {read("abc"), read("abd"), 1},
        {read("b"), read("abc"), -1},
        {read("abc"), read("abc"), 0},
        {termref_from_text("\xff"), read("z"), -1},
        {read("12"), read("123"), 1},
        {read("(a b)"), read("(a c)"), 1},
        {read("((a b) c)"), read("(a (b c))"), -1},
        {read("(f (a b) c)"), read("(f (a b) c)"), 0},
        {read("(f (a b) c)"), read("(f (a b) d)"), 1},
        {make_raw_atom(std::string(1, '\0')), make_raw_atom("\x01"), 1},
        {make_raw_atom(std::string("a\0b", 3)), make_raw_atom(std::string("a\0c", 3)), 1},
        {termref_from_text(""), read("a"), 1},
        {termref_from_text(""), termref_from_text(""), 0},
        // Reals are nine bytes whatever NULs they hold.
        {termref_adopt_bytes(std::string(" \0\0\0\0\0\0\0\x01", 9)),
         termref_adopt_bytes(std::string(" \0\0\0\0\0\0\0\x02", 9)), 1},
        {termref_adopt_bytes(std::string(" \x80\0\0\0\0\0\0\0", 9)),
         termref_adopt_bytes(std::string(" \x80\0\0\0\0\0\0\0", 9)), 0},
        {termref_from_text("[ab]"), termref_from_text("[ab][c]"), 1},
        {termref_from_text("zz"), termref_from_text("z"), -1},
        {termref_from_text("a\xff"), termref_from_text("a\x01"), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(term_compare(c.a, c.b), c.order)
            << term_atom_text(c.a) << " " << term_atom_text(c.b);
        EXPECT_EQ(term_compare(c.b, c.a), -c.order);
    }
    TermRef same = read("(x y)");
    EXPECT_EQ(term_compare(same, same), 0);
}

// Comparing two left-nested lists leaves one right child per level to come
// back to; the earliest difference in left-first order must decide however
// many are pending.
TEST_F(Tables, TheEarliestDifferenceDecidesAmongManyPending) {
    auto list = [](int low, int high) {
        TermRef t = read("base");
        for (int i = 0; i < 100; ++i) {
            std::string item = i == 5 ? std::to_string(low) : i == 80 ? std::to_string(high) : "r";
            t = term_new_pair(std::move(t), termref_from_string(item));
        }
        return t;
    };
    TermRef a = list(1, 9), b = list(2, 0);
    EXPECT_EQ(term_compare(a, b), 1);
    EXPECT_EQ(term_compare(b, a), -1);
    EXPECT_EQ(term_compare(a, list(1, 9)), 0);
    EXPECT_EQ(term_compare(a, list(1, 8)), -1);
}

TEST_F(Tables, InternSharesEqualStructures) {
    TermRef k = term_intern(read("K"));
    TermRef x = term_intern(read("x"));
    TermRef kx = term_intern(read("(K x)"));
    EXPECT_EQ(term_left_cell(kx.cell), k.cell);
    EXPECT_EQ(term_right_cell(kx.cell), x.cell);
    EXPECT_EQ(term_intern(read("(K x)")).cell, kx.cell);
    EXPECT_EQ(interned_terms().size(), 3u);

    // A pair of canonical children becomes canonical itself.
    TermRef own = term_new_pair(k, read("y"));
    TermRef y = term_intern(read("y"));
    TermRef ky = term_new_pair(k, y);
    EXPECT_EQ(term_intern(ky).cell, ky.cell);
    // A pair with other children is answered by a new pair of canonical ones.
    TermRef fresh = term_intern(read("(x K)"));
    EXPECT_EQ(term_left_cell(fresh.cell), x.cell);
    EXPECT_EQ(term_right_cell(fresh.cell), k.cell);
    EXPECT_EQ(term_compare(own, ky), 0);
    EXPECT_EQ(term_intern(own).cell, ky.cell);
}

TEST_F(Tables, InternRawAtomsByWholeText) {
    TermRef a = term_intern(make_raw_atom(std::string(1, '\0')));
    TermRef b = term_intern(make_raw_atom("\x01"));
    TermRef c = term_intern(make_raw_atom(std::string(1, '\0')));
    EXPECT_NE(a.cell, b.cell);
    EXPECT_EQ(a.cell, c.cell);
}

TEST_F(Tables, UninternRemovesNonValues) {
    TermRef t = term_intern(read("((I x) (I y))"));
    TermRef ix = term_intern(read("(I x)"));
    EXPECT_EQ(interned_terms().size(), 6u);  // I x y (I x) (I y) and the whole
    term_unintern(read("(K x)"));            // a value: nothing changes
    term_unintern(ix);                       // stored, but a value? no: saturated
    EXPECT_EQ(interned_terms().size(), 5u);
    term_unintern(t);
    EXPECT_EQ(interned_terms().size(), 3u);  // the values I, x and y stay
    EXPECT_EQ(interned_terms().count(read("I")), 1u);
    TermRef value = term_intern(read("(K x)"));
    size_t before = interned_terms().size();
    term_unintern(value);
    EXPECT_EQ(interned_terms().size(), before);
}

// True when the set's entries stand in strictly increasing term order.
bool interned_strictly_ordered() {
    const Term* last = nullptr;
    for (const TermRef& t : interned_terms()) {
        if (last != nullptr && term_compare_cells(last, t.cell) != 1) return false;
        last = t.cell;
    }
    return true;
}

TEST_F(Tables, AtomChangedInPlaceKeepsTheSetOrdered) {
    // The atom "ab" moves past "ac" once its second byte becomes "d".
    TermRef ab = term_intern(read("ab"));
    TermRef ac = term_intern(read("ac"));
    TermRef ae = term_intern(read("ae"));
    ASSERT_TRUE(term_unintern_cell(ab.cell));
    EXPECT_EQ(interned_terms().count(ab), 0u);
    term_text_bytes(ab.cell)[1] = 'd';
    term_intern_cell(ab.cell);
    EXPECT_TRUE(interned_strictly_ordered());
    EXPECT_EQ(term_intern(read("ad")).cell, ab.cell);
    // An equal structure is canonical again, not the changed cell.
    EXPECT_NE(term_intern(read("ab")).cell, ab.cell);

    // A change to an equal of a member leaves that member canonical.
    ASSERT_TRUE(term_unintern_cell(ae.cell));
    term_text_bytes(ae.cell)[1] = 'c';
    term_intern_cell(ae.cell);
    EXPECT_TRUE(interned_strictly_ordered());
    EXPECT_EQ(term_intern(read("ac")).cell, ac.cell);
    EXPECT_EQ(interned_terms().count(read("ae")), 0u);

    // A cell outside the set is only equal to a member, and stays out.
    TermRef other = read("ad");
    EXPECT_FALSE(term_unintern_cell(other.cell));
    EXPECT_EQ(term_intern(read("ad")).cell, ab.cell);
}

// The literal algorithm over an ordered set, against which the hash index is
// checked: the same inputs must leave the same structures interned.
struct OrderedModel {
    struct Before {
        bool operator()(const TermRef& a, const TermRef& b) const {
            return term_compare_cells(a.cell, b.cell) > 0;
        }
    };
    std::set<TermRef, Before> set;

    TermRef intern(const TermRef& t) {
        auto found = set.find(t);
        if (found != set.end()) return *found;
        if (!term_is_pair(t)) return *set.insert(t).first;
        TermRef l = intern(term_left(t)), r = intern(term_right(t));
        TermRef cell = l.cell == term_left_cell(t.cell) && r.cell == term_right_cell(t.cell)
                           ? t
                           : term_new_pair(l, r);
        return *set.insert(cell).first;
    }
    void unintern(const TermRef& t) {
        if (term_is_value(t)) return;
        auto found = set.find(t);
        if (found == set.end()) return;
        TermRef stored = *found;
        set.erase(found);
        if (term_is_pair(stored)) {
            unintern(term_left(stored));
            unintern(term_right(stored));
        }
    }
};

std::vector<std::string> interned_in_order() {
    std::vector<std::string> texts;
    for (const TermRef& t : interned_terms()) texts.push_back(test_support::dump_term(t));
    return texts;
}

TEST_F(Tables, HashIndexKeepsWhatTheOrderedSetKeeps) {
    // Small random terms over a few atoms, with shared parts, so that
    // structures recur, some inside others and some as values.
    const char* atoms[] = {"K", "I", "x", "y", "25", "[t]"};
    uint64_t seed = 12345;
    auto next = [&seed](uint64_t n) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return (seed >> 33) % n;
    };
    std::vector<TermRef> pool;
    for (const char* a : atoms) pool.push_back(read(a));
    OrderedModel model;
    for (int round = 0; round < 3000; ++round) {
        TermRef t;
        if (next(3) == 0) {
            t = pool[next(pool.size())];
        } else {
            t = term_new_pair(pool[next(pool.size())], pool[next(pool.size())]);
            if (pool.size() < 200) pool.push_back(t);
        }
        // A fresh copy of the same structure half of the time.
        if (next(2) == 0) t = read(test_support::dump_term(t));
        if (next(4) == 0) {
            model.unintern(t);
            term_unintern(t);
        } else {
            std::string expected = test_support::dump_term(model.intern(t));
            ASSERT_EQ(test_support::dump_term(term_intern(t)), expected);
        }
        ASSERT_EQ(interned_terms().size(), model.set.size()) << round;
    }
    std::vector<std::string> expected;
    for (const TermRef& t : model.set) expected.push_back(test_support::dump_term(t));
    EXPECT_EQ(interned_in_order(), expected);
    // Every stored cell is found by its structure.
    for (const TermRef& t : model.set) EXPECT_EQ(interned_terms().count(t), 1u);
}

TEST_F(Tables, KeepingFewCellsGivesBackTheSlotsAndFindsThemAll) {
    // A large term's slots were kept through the evaluation after its pairs had gone.
    TermRef chain = read("x");
    for (int i = 0; i < 5000; ++i) chain = term_new_pair(read("K"), std::move(chain));
    chain = term_intern(std::move(chain));
    size_t large = interned_terms().capacity;
    std::set<std::string> kept{"K", "x"};
    interned_terms().keep_only([&kept](const TermRef& t) {
        return kept.count(test_support::dump_term(t)) != 0;
    });
    EXPECT_LT(4 * interned_terms().capacity, large);
    EXPECT_EQ(interned_in_order(), (std::vector<std::string>{"K", "x"}));
    EXPECT_EQ(interned_terms().count(read("K")), 1u);
    EXPECT_EQ(interned_terms().count(read("x")), 1u);
    EXPECT_EQ(interned_terms().count(read("(K x)")), 0u);
}

TEST_F(Tables, InternDescendsIntoASharedCellFoundOnlyInsideAnotherStructure) {
    TermRef s = term_intern(read("(I x)"));
    TermRef p = term_intern(term_new_pair(read("K"), s));
    // The structure (I x) leaves the set while (K (I x)) stays.
    EXPECT_TRUE(term_unintern_cell(s.cell));
    EXPECT_EQ(interned_terms().count(read("(I x)")), 0u);
    // The cell (I x) is met twice: inside p, found whole, and in (s y).
    TermRef t = term_new_pair(p, term_new_pair(s, read("y")));
    TermRef r = term_intern(t);
    EXPECT_EQ(r.cell, t.cell);
    EXPECT_EQ(interned_terms().count(read("(I x)")), 1u);
    EXPECT_EQ(interned_terms().count(read("((I x) y)")), 1u);
    EXPECT_EQ(interned_terms().size(), 8u);  // I x K y (I x) (K (I x)) ((I x) y) t
}

// A term that shares its parts, x(i+1) = (x(i) x(i)) forty times over, is a
// tree of 2^40 leaves: hashing, interning and uninterning it must visit each
// shared cell once.
TEST_F(Tables, SharedPartsAreWalkedOnce) {
    TermRef x = read("I");
    for (int i = 0; i < 40; ++i) x = term_new_pair(x, x);
    EXPECT_EQ(term_intern(x).cell, x.cell);
    EXPECT_EQ(interned_terms().size(), 41u);
    EXPECT_EQ(term_intern(x).cell, x.cell);
    EXPECT_EQ(interned_terms().count(x), 1u);
    term_unintern(x);
    EXPECT_EQ(interned_terms().size(), 1u);  // the value I stays
}

// Two distinct terms that share their parts alike, x(i+1) = (x(i) x(i)) forty times over, are
// trees of 2^40 leaves: comparing them used to take time in the number of paths.
TEST_F(Tables, EqualTermsThatShareTheirPartsCompareInLinearTime) {
    auto doubled = [](const char* leaf, const char* last) {
        TermRef x = read(leaf);
        for (int i = 0; i < 40; ++i) x = term_new_pair(x, i == 39 ? read(last) : x);
        return x;
    };
    TermRef a = doubled("I", "K"), b = doubled("I", "K");
    EXPECT_EQ(term_compare_cells(a.cell, b.cell), 0);
    // The first difference still decides: the last right child here, a leaf on every path.
    EXPECT_EQ(term_compare_cells(a.cell, doubled("I", "L").cell), 1);
    EXPECT_EQ(term_compare_cells(doubled("J", "K").cell, a.cell), -1);
    EXPECT_EQ(term_compare_cells(doubled("H", "L").cell, a.cell), 1);
}

TEST_F(Tables, ACellTakenOutForAWriteGoesBackUnderItsNewText) {
    TermRef a = term_intern(read("abc"));
    TermRef b = term_intern(read("abd"));
    ASSERT_TRUE(term_unintern_cell(a.cell));
    EXPECT_FALSE(term_unintern_cell(a.cell));
    term_text_bytes(a.cell)[2] = 'e';
    term_intern_cell(a.cell);
    EXPECT_EQ(term_intern(read("abe")).cell, a.cell);
    EXPECT_EQ(interned_terms().count(read("abc")), 0u);
    // Written to equal a structure already there, the cell stays out.
    ASSERT_TRUE(term_unintern_cell(a.cell));
    term_text_bytes(a.cell)[2] = 'd';
    term_intern_cell(a.cell);
    EXPECT_EQ(term_intern(read("abd")).cell, b.cell);
    EXPECT_EQ(interned_terms().size(), 1u);
}

TEST_F(Tables, TablesAreSingleInstances) {
    EXPECT_EQ(&definitions(), &definitions());
    EXPECT_EQ(&global_names(), &global_names());
    EXPECT_EQ(&prelude_snapshot(), &prelude_snapshot());
    EXPECT_EQ(&interned_terms(), &interned_terms());
    definitions()[""] = read("(K x)");
    TermRef main = definition_main_term();
    EXPECT_EQ(main.cell, definitions()[""].cell);
}

TEST(TablesDeath, MainTermMustExist) {
    term_test::clear_tables();
    EXPECT_DEATH(definition_main_term(), "^ASSERTION FAILED:tables\\.cpp:[0-9]+\n$");
}

// The elements of a long list: saturated applications (I v) of a small
// alphabet of variables, so that no level is a value and neighbouring
// sublists differ within a few cells.
TermRef element(uint64_t i, const TermRef* elements) {
    // A mixing hash: a regular sequence would repeat itself and make long
    // sublists agree for long stretches.
    uint64_t z = i + 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return elements[(z ^ (z >> 31)) % 26];
}

TermRef build_list(uint64_t n, bool right_nested, const TermRef* elements, const TermRef& end) {
    TermRef t = end;
    for (uint64_t i = 0; i < n; ++i)
        t = right_nested ? term_new_pair(element(i, elements), std::move(t))
                         : term_new_pair(std::move(t), element(i, elements));
    return t;
}

// Deep terms: every walk keeps its own stack, so ten million levels in either
// direction neither overflow the machine stack nor stop the process.
TEST_F(Tables, TenMillionDeep) {
    const uint64_t n = getenv("DEEP_N") ? strtoull(getenv("DEEP_N"), nullptr, 10) : 10000000;
    TermRef unit = read("I"), elements[26];
    for (int i = 0; i < 26; ++i)
        elements[i] = term_new_pair(unit, termref_from_string(std::string(1, char('a' + i))));
    for (bool right_nested : {true, false}) {
        SCOPED_TRACE(right_nested ? "right-nested" : "left-nested");
        TermRef a = build_list(n, right_nested, elements, read("K"));
        TermRef b = build_list(n, right_nested, elements, read("K"));
        TermRef c = build_list(n, right_nested, elements, read("H"));
        term_analyze(a);
        EXPECT_EQ(term_arity_left(a), right_nested ? -1 : -51);
        EXPECT_FALSE(term_is_value(a));
        EXPECT_EQ(term_free_variable_mask(a), (uint32_t(1) << 26) - 1);
        EXPECT_EQ(term_compare(a, b), 0);
        EXPECT_EQ(term_compare(a, c), -1);  // "H" before "K" at the very bottom
        if (right_nested) {
            EXPECT_EQ(term_intern(a).cell, a.cell);
            EXPECT_EQ(term_intern(b).cell, a.cell);
            term_unintern(b);
            EXPECT_EQ(interned_terms().size(), 28u);  // the atoms I, K and a..z
        }
    }
}

}  // namespace

// Installing the prelude: its text, the tables it leaves and the shapes of its definitions.
#include "front/prelude.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/registry.h"
#include "term/tables.h"
#include "tests/support/term_text.h"

namespace {

using test_support::dump_term;

// Turns a table into plain text so that two tables can be compared by key and shape, whichever
// cells hold the terms. The copy also outlives a later reset of the table it came from.
std::map<std::string, std::string> dumped(const Definitions& table) {
    std::map<std::string, std::string> out;
    for (const auto& [key, term] : table) out[key] = dump_term(term);
    return out;
}

TEST(PreludeTest, Text) {
    std::string text = prelude_text();
    EXPECT_EQ(text.size(), 555u);
    // A newline is an operator to the parser, so one between two items would change how the text
    // parses.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Counts comma bytes, not items: the key written [,] at the end of the text adds one of its
    // own.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 53);
    EXPECT_EQ(text.substr(0, 12), ",A\\a\\aS BKK,");
    EXPECT_EQ(text.substr(text.size() - 12), ",[\"]\\I,[,]\\I");
}

TEST(PreludeTest, DefinesExactlyTheFiftyOneItems) {
    // The tables are global, so each test installs the prelude itself and does not depend on which
    // test ran before.
    install_prelude();
    std::set<std::string> expected;
    for (char c = 'A'; c <= 'Z'; ++c) expected.insert(std::string(1, c));
    for (char c : std::string("\\{!&|+-*/%^<>=#$~.@:?;'\",")) expected.insert(std::string(1, c));
    // Guards the list above: a symbol typed twice would vanish in the set and leave fewer than 26
    // letters plus 25 symbols.
    ASSERT_EQ(expected.size(), 51u);
    std::set<std::string> keys;
    for (const auto& entry : definitions()) keys.insert(entry.first);
    EXPECT_EQ(keys, expected);

    // The snapshot shares the very terms, and no builtin is defined yet.
    ASSERT_EQ(prelude_snapshot().size(), 51u);
    // Compares cell addresses, not shapes. With both sizes at 51 and at() throwing on a missing
    // key, the two tables must also have the same keys.
    for (const auto& [key, term] : definitions())
        EXPECT_EQ(prelude_snapshot().at(key).get(), term.get()) << key;
    // The operators only refer to builtins by name: + is defined as the atom plus, while plus
    // itself is no key.
    for (const auto& entry : builtin_registry_init()) EXPECT_EQ(keys.count(entry.first), 0u);
    EXPECT_TRUE(global_names().empty());
    EXPECT_EQ(builtin_registry_init().size(), 253u);
}

// Names inside a body stay atoms and are not expanded, which is why Y and Z can mention
// themselves. The shapes can be checked by hand: ! applied to K gives ((K H) K), which is H, and
// applied to H gives ((H H) K), then (I K), which is K.
TEST(PreludeTest, ShapesOfDefinitions) {
    install_prelude();
    const std::pair<std::string, std::string> cases[] = {
        {"+", "plus"},
        {"^", "powa"},
        {"~", "wave"},
        {".", "T"},
        {"@", "T"},
        {":", "I"},
        {"\"", "I"},
        {",", "I"},
        {"\\", "((\\ a) ((\\ b) ((\\ c) Z)))"},
        {"{", "((\\ a) ((\\ b) ((\\ c) Z)))"},
        {"!", "((\\ p) ((p H) K))"},
        {"&", "((\\ q) ((\\ r) ((q r) H)))"},
        {"|", "((\\ q) ((\\ r) ((q K) r)))"},
        {"A", "((\\ a) ((a S) ((B K) K)))"},
        {"B", "((\\ a) ((\\ b) ((\\ c) (a (b c)))))"},
        {"E", "((\\ a) ((\\ b) ((\\ c) ((\\ d) ((\\ e) ((a b) ((c d) e)))))))"},
        {"G", "((\\ a) ((V Z) ((((B W) (B C)) ((D D) V)) (V (X J)))))"},
        {"H", "((\\ a) I)"},
        {"L", "((\\ a) ((a K) (K (K H))))"},
        {"P", "((\\ a) ((a (X S)) I))"},
        {"U", "((\\ a) ((\\ b) ((\\ c) ((\\ d) ((\\ e) ((e ((V a) b)) ((V c) d)))))))"},
        {"X", "((\\ a) ((\\ b) ((\\ c) ((\\ d) ((V b) ((a d) c))))))"},
        {"Y", "((\\ a) ((\\ b) ((a (Y a)) b)))"},
        {"Z", "((\\ a) Z)"},
        {"C", "((\\ a) ((\\ b) ((\\ c) ((a c) b))))"},
        {"D", "((\\ a) ((\\ b) ((\\ c) ((\\ d) ((a b) (c d))))))"},
        {"F", "((\\ a) ((\\ b) ((V b) a)))"},
        {"I", "((\\ a) a)"},
        {"J", "((\\ a) ((\\ b) ((\\ c) ((V a) b))))"},
        {"K", "((\\ a) ((\\ b) a))"},
        {"M", "((\\ a) (a a))"},
        {"N", "((\\ a) K)"},
        {"O", "((\\ a) ((\\ b) (b (a b))))"},
        {"Q", "((\\ a) ((a Z) K))"},
        {"R", "((\\ a) ((a Z) H))"},
        {"S", "((\\ a) ((\\ b) ((\\ c) ((a c) (b c)))))"},
        {"T", "((\\ a) ((\\ b) (b a)))"},
        {"V", "((\\ a) ((\\ b) ((\\ c) ((c a) b))))"},
        {"W", "((\\ a) ((\\ b) ((a b) b)))"},
        {"-", "dash"},
        {"*", "mult"},
        {"/", "over"},
        {"%", "cent"},
        {"<", "less"},
        {">", "gteq"},
        {"=", "same"},
        {"#", "diff"},
        {"$", "buck"},
        {"?", "I"},
        {";", "I"},
        {"'", "I"},
    };
    for (const auto& [key, shape] : cases)
        EXPECT_EQ(dump_term(definitions().at(key)), shape) << key;
}

TEST(PreludeTest, InstallingAgainGivesTheSameTables) {
    install_prelude();
    // Taken as text before the tables are disturbed, so the changes below cannot reach it.
    auto first = dumped(definitions());
    // Leftovers of an earlier run must not survive the reset; interned terms do.
    definitions()["tick"] = termref_from_text("K");
    global_names().insert("tick");
    // Erasing an absent name does nothing, so the count of 253 after the second install tells
    // something only while plus is registered.
    builtin_registry_init().erase("plus");
    TermRef kept = term_intern(termref_from_text("kept"));
    install_prelude();
    EXPECT_EQ(dumped(definitions()), first);
    // The snapshot must be rebuilt as well, without tick.
    EXPECT_EQ(dumped(prelude_snapshot()), first);
    EXPECT_TRUE(global_names().empty());
    EXPECT_EQ(builtin_registry_init().size(), 253u);
    EXPECT_EQ(interned_terms().count(kept), 1u);
}

TEST(PreludeTest, ResetEmptiesEveryTableButInternedTerms) {
    install_prelude();
    // Installing leaves this table empty, so it needs an entry for the check after the reset to
    // mean anything.
    global_names().insert("tick");
    TermRef kept = term_intern(termref_from_text("kept"));
    reset_globals();
    EXPECT_TRUE(definitions().empty());
    EXPECT_TRUE(global_names().empty());
    EXPECT_TRUE(prelude_snapshot().empty());
    // The next call of the registry's getter refills it.
    EXPECT_EQ(interned_terms().count(kept), 1u);
    EXPECT_EQ(builtin_registry_init().size(), 253u);
}

}  // namespace

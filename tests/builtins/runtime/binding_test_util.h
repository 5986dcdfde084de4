// Helpers that call bindings through the registry with values made in place.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "front/prelude.h"
#include "numbers/integer.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/term.h"
#include "term/text_value.h"

// Defines the prelude's names once, so that the atoms "J", "K", "H" and the
// other combinators that the values are built of can be analysed.
inline void ensure_prelude() {
    static bool installed = (install_prelude(), true);
    (void)installed;
}

// Calls the builtin registered under `name` with the arguments in order.
inline TermRef call_builtin(const std::string& name, std::vector<TermRef> args) {
    ensure_prelude();
    const Builtin& entry = builtin_registry_init().at(name);
    EXPECT_EQ(entry.arity, args.size()) << name;
    TermRef application = termref_from_string(name);
    for (TermRef& a : args) application = term_new_pair(std::move(application), std::move(a));
    return entry.function(std::move(application));
}

inline TermRef integer(int64_t v) {
    return term_from_int(v);
}
inline TermRef real(double d) {
    return term_from_double(d);
}
inline TermRef text(std::string inner) {
    return term_from_bracket_text(std::move(inner));
}
inline TermRef raw(std::string payload) {
    return make_raw_atom(std::move(payload));
}
inline TermRef atom(const char* t) {
    return termref_from_text(t);
}
inline TermRef address_of(const void* p) {
    return integer(int64_t(reinterpret_cast<intptr_t>(p)));
}

// The double a real result holds; fails the test for any other answer.
inline double real_of(const TermRef& t) {
    std::string s = term_atom_text(t);
    EXPECT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0], ' ');
    double d = 0;
    if (s.size() == 9) std::memcpy(&d, s.data() + 1, 8);
    return d;
}

// The signed value of an integer result (its NumberText).
inline int64_t int_of(const TermRef& t) {
    std::string s = term_atom_text(t);
    EXPECT_FALSE(s.empty());
    if (s.size() > 1 && s[0] == '0') return -int64_t(std::stoull(s.substr(1)));
    return int64_t(std::stoull(s));
}

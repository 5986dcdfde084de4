// The infix parser: program text becomes a term.
//
// The grammar is a cascade of eight operator levels, loosest first, each
// splitting its text at its operator characters outside every bracket group:
//   1 ; \ and brace groups {...}   folded to the right
//   2 ? and newline                folded to the left (a newline applies the
//                                  later line to the lines before it)
//   3 & |                          folded to the right
//   4 = < > #                      folded to the right
//   5 @ and blank                  folded to the left (a blank is application)
//   6 + - : .                      folded to the left
//   7 * / % '                      folded to the left
//   8 ^                            folded to the right
// An operator o between L and R gives ((o L) R). Below the tightest level lie
// the tight operators ~ ! " $ and the backquote, written against an operand,
// juxtaposed tokens, call lists g(a,b) and the tokens themselves. An empty
// operand is the atom "}".
//
// The parser reports nothing: every text gives a term, and no text ends the
// process. It expects a text whose brackets balance and whose spacing has been
// normalised, so that every blank and newline left is an operator. Should a
// bracket lack its partner all the same, it is read as an ordinary byte, and a
// token it opens is an empty operand. The work is done with explicit stacks,
// so nesting depth is bounded by memory, not by the machine stack.
//
// Every function takes its text by value and answers a new term owned by the
// caller.
#pragma once

#include <cstdint>
#include <string>

#include "term/term.h"

// Takes a text; answers the term of the whole expression (level 1).
TermRef parse_expression(std::string text);

// Takes the text between a "{" and its "}"; answers its item list: one item
// itself, several items as ((, i1) ((, i2) ... in)).
TermRef parse_comma_list(std::string text);

// Each takes a text and answers the term of its level (levels 2 to 8).
TermRef parse_level_query(std::string text);
TermRef parse_level_logic(std::string text);
TermRef parse_level_compare(std::string text);
TermRef parse_level_apply(std::string text);
TermRef parse_level_sum(std::string text);
TermRef parse_level_product(std::string text);
TermRef parse_level_power(std::string text);

// Takes an operand of the tightest level; answers its term, "}" when empty.
// Trailing tight operators are taken before leading ones: 'x!~' is (~ (! x)).
TermRef parse_postfix(std::string text);

// Takes a non-empty operand without trailing tight operators; answers its
// term, each leading tight operator applied to the rest.
TermRef parse_prefix(std::string text);

// Takes an operand that begins and ends with a byte that is no tight operator;
// answers its term: each run of tight operators inside applies to everything
// up to the next run, 'a!b(c)' being (a (! (b c))).
TermRef parse_tight(std::string text);

// Takes a piece that begins with a tight operator; answers the run of
// operators, first outermost, applied to the juxtaposition after it.
TermRef parse_tight_segment(std::string text);

// Takes a start index, a text and a set of characters; answers the index of
// the first byte at or after start that is in the set and lies outside every
// bracket group, or -1 when there is none.
int64_t find_first_top_level(int64_t start, std::string text, std::string chars);

// Takes a non-empty text without top-level tight operators; answers its tokens
// applied from left to right, a parenthesised group after a token being a call
// list whose items are applied in order ('g()' is (g })).
TermRef parse_juxtaposition(std::string text);

// Takes one token; answers the atom of a name or number token as written, else
// what parse_primary answers.
TermRef parse_token(std::string text);

// Takes one token; answers the atom of a bracket text, the expression inside a
// parenthesised token, else what atom_from_char_token answers.
TermRef parse_primary(std::string text);

// Takes one token; answers its one-byte atom, a NUL byte giving the newline
// atom. A longer token (only commas in a parenthesised group that is no call
// list make one) gives the atom of its bytes, a leading NUL again read as a
// newline.
TermRef atom_from_char_token(std::string text);

// Unfolds number, text and real atoms into the prelude's combinator structure.
#include "engine/unfold.h"

#include <array>
#include <vector>

#include "numbers/bits.h"
#include "numbers/decimal_word.h"
#include "numbers/real.h"
#include "term/analysis.h"
#include "term/bracket_text.h"

namespace {

Term* new_atom(const char* text) {
    return term_make_atom(text);
}

// The numeral each byte stands for inside a text. Newline, "[" and "]" have
// numerals of their own (390 to 392) although no text holds them as bytes;
// a text changed in place can, and unfolding such a byte must not fail.
const std::array<std::string, 256>& byte_numerals() {
    static const std::array<std::string, 256> numerals = [] {
        std::array<std::string, 256> n;
        for (const auto& [key, value] : bracket_char_table())
            if (key.size() == 1) n[static_cast<unsigned char>(key[0])] = value;
        // 390 to 392: the numerals after index 245, 246 and 247 of the byte order.
        n['\n'] = bracket_numeral(390);
        n['['] = bracket_numeral(391);
        n[']'] = bracket_numeral(392);
        return n;
    }();
    return numerals;
}

// Builds unfolded texts group by group: each open group holds the unfolding
// of its elements so far, starting from "K"; closing a group makes its
// unfolding the next element of the group around it.
struct GroupBuilder {
    std::vector<TermRef> open_groups;

    void open() { open_groups.push_back(TermRef(new_atom("K"))); }
    TermRef close() {
        TermRef done = std::move(open_groups.back());
        open_groups.pop_back();
        return done;
    }
    // ((J so-far) element)
    void add(const TermRef& element) {
        TermRef& acc = open_groups.back();
        Term* node =
            term_make_pair_cell(term_make_pair_cell(new_atom("J"), acc.get()), element.get());
        acc = TermRef(node);
    }
    // Feeds a text of brackets only (a numeral).
    void feed_brackets(const std::string& brackets) {
        for (char c : brackets) {
            if (c == '[') {
                open();
            } else {
                TermRef done = close();
                add(done);
            }
        }
    }
};

// Marks the brackets of the inner text that pair up; a stray bracket, which
// only a text changed in place can hold, is unfolded as a byte.
std::vector<bool> matched_brackets(const char* inner, size_t n) {
    std::vector<bool> matched(n, false);
    std::vector<size_t> opens;
    for (size_t i = 0; i < n; ++i) {
        if (inner[i] == '[') {
            opens.push_back(i);
        } else if (inner[i] == ']' && !opens.empty()) {
            matched[opens.back()] = true;
            matched[i] = true;
            opens.pop_back();
        }
    }
    return matched;
}

bool brackets_balanced(const char* inner, size_t n) {
    int64_t depth = 0;
    for (size_t i = 0; i < n; ++i) {
        if (inner[i] == '[')
            ++depth;
        else if (inner[i] == ']' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// The unfolding of one text atom, read in one pass from its first element.
TermRef unfold_text_atom(const Term* atom) {
    const char* text = term_text_cell(atom);
    size_t length = term_cell_text_length(atom);
    // The outer brackets are the first and the last byte.
    const char* inner = text + 1;
    size_t n = length >= 2 ? length - 2 : 0;
    std::vector<bool> matched;
    if (!brackets_balanced(inner, n)) matched = matched_brackets(inner, n);
    const auto& numerals = byte_numerals();
    GroupBuilder groups;
    groups.open();
    for (size_t i = 0; i < n; ++i) {
        char c = inner[i];
        bool bracket = (c == '[' || c == ']') && (matched.empty() || matched[i]);
        if (!bracket) {
            groups.feed_brackets(numerals[static_cast<unsigned char>(c)]);
        } else if (c == '[') {
            groups.open();
        } else {
            TermRef done = groups.close();
            groups.add(done);
        }
    }
    return groups.close();
}

}  // namespace

bool number_text_unfolds(const std::string& text) {
    return !text.empty() && decimal_all_digits(text.data(), text.size());
}

TermRef number_head_cell(std::string text) {
    if (text == "0") return TermRef(new_atom("K"));
    if (text.size() >= 2 && text[0] == '0' && text[1] == '0') return TermRef(new_atom("H"));
    return TermRef(new_atom("K"));
}

namespace {

// The tail of a number text in one pass over its digits, without its code. For N >= 1 the
// code 4N + 3 halves to 2N + 1, which is floor(N / 2) when N is odd and its negative when N is
// even; for -N the code 4N + 1 halves to the exact code 2N = 2^(k+1) (2N' + 1), written "00",
// k zeros and N' (nothing for N' = 0). An exact text "00", z zeros and N' halves to one zero
// less when z >= 1, else to the integer code 2N' + 1: floor(N' / 2), negative when N' is even.
// The text is made of digits only; false for the texts whose code has one data bit ("0", "00").
bool number_tail_text(const std::string& text, std::string* tail) {
    size_t n = text.size();
    if (text == "0" || text == "00") return false;
    if (n >= 2 && text[0] == '0' && text[1] == '0') {
        size_t z = 0;
        while (2 + z < n && text[2 + z] == '0') ++z;
        if (z >= 1) {
            *tail = text.substr(1);
            return true;
        }
        const char* d = text.data() + 2;
        size_t m = n - 2;
        bool odd = (d[m - 1] - '0') % 2 == 1;
        std::string half = decimal_half_text(d, m);
        *tail = odd ? half : "0" + half;
        return true;
    }
    bool negative = text[0] == '0';
    const char* d = text.data() + (negative ? 1 : 0);
    size_t m = negative ? n - 1 : n;
    bool odd = (d[m - 1] - '0') % 2 == 1;
    std::string half = decimal_half_text(d, m);
    if (!negative) {
        *tail = odd ? half : "0" + half;
        return true;
    }
    std::string zeros = "00";
    std::string odd_part(d, m);
    while (!odd) {
        zeros.push_back('0');
        odd_part = half;
        odd = (odd_part.back() - '0') % 2 == 1;
        half = decimal_half_text(odd_part.data(), odd_part.size());
    }
    *tail = half == "0" ? zeros : zeros + half;
    return true;
}

}  // namespace

TermRef number_tail_cell(std::string text) {
    // Other bytes can read as a code without data bits, which has no tail.
    if (!number_text_unfolds(text)) return TermRef(new_atom("Z"));
    std::string tail;
    if (number_tail_text(text, &tail)) return termref_from_string(std::move(tail));
    std::string code = decimal_text_to_bits(std::move(text));
    // A one-byte code of 2 or 3 has one data bit below its terminating bit.
    if (code.size() == 1 && (code[0] == 2 || code[0] == 3)) return TermRef(new_atom("K"));
    return termref_from_string(bits_to_number_text(bits_half(std::move(code))));
}

TermRef bracket_text_unfold(TermRef text) {
    assert_bracket_text(text);
    // A pair (init last) unfolds to ((J u(init)) u(last)); the pairs are walked
    // with an explicit stack, children before their parent.
    std::vector<std::pair<Term*, bool>> todo{{text.get(), false}};
    std::vector<TermRef> done;
    while (!todo.empty()) {
        auto [t, children_done] = todo.back();
        todo.pop_back();
        if (term_header_is_atom(t)) {
            done.push_back(unfold_text_atom(t));
        } else if (!children_done) {
            todo.push_back({t, true});
            todo.push_back({term_right_cell(t), false});
            todo.push_back({term_left_cell(t), false});
        } else {
            TermRef last = std::move(done.back());
            done.pop_back();
            TermRef init = std::move(done.back());
            done.pop_back();
            Term* node =
                term_make_pair_cell(term_make_pair_cell(new_atom("J"), init.get()), last.get());
            done.push_back(TermRef(node));
        }
    }
    return std::move(done.back());
}

TermRef real_unfold(TermRef real) {
    term_assert_real(real);
    const unsigned char* bytes =
        reinterpret_cast<const unsigned char*>(term_text_cell(real.get())) + 1;
    uint64_t w = 0;
    for (int i = 0; i < 8; ++i) w |= uint64_t(bytes[i]) << (8 * i);
    TermRef v(new_atom("V")), k(new_atom("K")), h(new_atom("H"));
    Term* level[64];
    for (int i = 0; i < 64; ++i) level[i] = ((w >> i) & 1) ? k.get() : h.get();
    // Each round pairs neighbours into V nodes: 64 leaves, then 32 nodes, ... one root.
    for (int n = 64; n > 1; n /= 2)
        for (int i = 0; i < n / 2; ++i)
            level[i] =
                term_make_pair_cell(term_make_pair_cell(v.get(), level[2 * i]), level[2 * i + 1]);
    return TermRef(level[0]);
}

// Tests of the Report record, its text form and its terminal drawing.
#include "term/report.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests the five-field Report through three paths: building and moving it, writing it as text and
// parsing that text back, and drawing it for a terminal. The text form keeps the fields in the
// order say, status, vip, tip, way, and parsing must undo writing for any field content tried, NUL
// and unmatched brackets included. The drawing turns unprintable bytes into coloured printable
// ones and lists the fields in another order. This helper takes its arguments in text-form order,
// so the expected values below read the same way round as the texts.
Report make_report(std::string say, std::string status, std::string vip, std::string tip,
                   std::string way) {
    Report r;
    r.say = std::move(say);
    r.status = std::move(status);
    r.vip = std::move(vip);
    r.tip = std::move(tip);
    r.way = std::move(way);
    return r;
}

TEST(ReportRecord, FreshReportSaysCheckAndHasThe23ByteForm) {
    Report r = report_init();
    EXPECT_EQ(r.status, "check");
    EXPECT_EQ(r.say + r.vip + r.tip + r.way, "");
    // With four empty fields, the 18 bytes of framing and the 5 of "check" make the 23.
    EXPECT_EQ(report_to_text(r), "['[\"][\"check][\"][\"][\"]]");
}

TEST(ReportRecord, MoveEmptiesTheSourceAndCopyKeepsIt) {
    Report source = make_report("m", "match", "v", "t", "w");
    Report copy = report_copy(source);
    EXPECT_EQ(copy, source);
    Report moved = report_move(source);
    EXPECT_EQ(moved, copy);
    // A moved-from report has an empty status, not the "check" of a fresh one. The standard leaves
    // a moved-from string unspecified, so this emptiness is a promise of Report itself.
    EXPECT_EQ(source.status, "");
    EXPECT_EQ(source.say + source.vip + source.tip + source.way, "");
    Report assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned, copy);
    EXPECT_EQ(moved.status, "");
}

TEST(ReportTextForm, BalancedFieldsAreWrittenPlainInAn18ByteFrame) {
    Report r = make_report("Built in function [plus] cannot be re-defined.", "built", "[[a][]]", "",
                           std::string("x\0y", 3));
    // The explicit length 3 keeps the NUL and the byte after it; a plain literal would end at the
    // NUL.
    std::string text = report_to_text(r);
    size_t fields = r.say.size() + r.status.size() + r.vip.size() + r.tip.size() + r.way.size();
    // The frame is 2 bytes at the start, 3 around each of the five fields and 1 at the end: 2 + 15
    // + 1 = 18. Square brackets that balance within a field add nothing.
    EXPECT_EQ(text.size(), fields + 18);
    EXPECT_EQ(text,
              "['[\"Built in function [plus] cannot be re-defined.][\"built][\"[[a][]]][\"][\"" +
                  std::string("x\0y", 3) + "]]");
}

TEST(ReportTextForm, ParseGivesEveryFieldBack) {
    const std::vector<Report> cases = {
        Report(),
        make_report("", "", "", "", ""),
        make_report("say", "comma", "____a", "___a_", "[q]w[r]"),
        make_report("[[x][y[z]]]", "[]", "a[b]c", "[", "]"),
        // The bracket check's mismatch messages quote one unmatched square bracket.
        make_report("'(' at [_____] doesn't fit ']' at [____a].", "match", "_____", "____a", ""),
        make_report("'[' text", "]status[", "][", "[[", "a]]"),
        // Escapes written literally in a field that has to be escaped come back literally.
        make_report("[q] [r] ]", "x", "[q", "r]", "[p]]"),
        make_report(std::string("\0[\n\xff", 4), "check", "\"", "'", "\"]"),
    };
    for (const Report& r : cases) {
        SCOPED_TRACE(report_to_text(r));
        // Only the round trip is checked here, so the way an unbalanced field is escaped is not
        // fixed by this test.
        EXPECT_EQ(report_parse(report_to_text(r)), r);
    }
}

TEST(ReportTextForm, AnEmptyStatusGroupParsesToAnEmptyStatus) {
    // Parsing keeps what the text says and does not fill in "check" for an empty status.
    Report r = report_parse("['[\"hello][\"][\"v][\"t][\"w]]");
    EXPECT_EQ(r, make_report("hello", "", "v", "t", "w"));
}

TEST(ReportTextForm, TextsOfAnotherShapeAreReadOnlyAsFarAsTheyGo) {
    const std::vector<std::pair<std::string, Report>> cases = {
        {"", make_report("", "", "", "", "")},
        {"[", make_report("", "", "", "", "")},
        {"['[", make_report("", "", "", "", "")},
        {"['[]", make_report("", "", "", "", "")},
        {"['[\"say][\"sta", make_report("say", "", "", "", "")},
        {"['[\"a][\"b][\"c][\"d][\"e][\"f]]", make_report("a", "b", "c", "d", "e")},
        {"['[\"a]x[\"b]", make_report("a", "", "", "", "")},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Reading stops where the expected shape breaks off, and the fields already read are kept.
        // An unfinished group such as "sta" is dropped, a sixth group is ignored, and a stray "x"
        // between groups ends the reading.
        EXPECT_EQ(report_parse(text), expected);
    }
}

TEST(ReportTextForm, ToTermJoinsTheCloseAtomAndTheTextAtom) {
    // A NUL byte in a field survives, since the atom's length is cached, not searched.
    const std::string say("m\0n", 3);
    Report r = make_report(say, "cycle", "[x]", "", "]");
    // The text has to be taken before the next line, which moves the report away. For the same
    // reason the last check compares with a newly built report.
    std::string text = report_to_text(r);
    TermRef t = report_to_term(std::move(r));
    // The test stops here if the term is no pair, since its two children are read next.
    ASSERT_TRUE(term_is_pair(t));
    TermRef left = term_left(t);
    TermRef right = term_right(t);
    EXPECT_FALSE(term_is_pair(left));
    EXPECT_EQ(term_atom_text(left), "]");
    EXPECT_EQ(term_atom_text(right), text);
    EXPECT_EQ(report_parse(term_atom_text(right)), make_report(say, "cycle", "[x]", "", "]"));
}

TEST(ReportRendering, FieldsAreDrawnWithOneCodePerChangeOfGroup) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain(text)~!", "plain(text)~!"},
        {"a\nb", "a\033[32m,\033[mb"},
        {"a b", "a\033[32m \033[mb"},
        {"a  \n", "a\033[32m  ,\033[m"},
        {"\xa1\xfe", "\033[31m!~\033[m"},
        {"a\xe1\x01", "a\033[31ma\033[32mA\033[m"},
        {std::string(1, '\0'), "\033[32mJ\033[m"},
        {"\xa0", "\033[32m9\033[m"},
        {"\xff", "\033[32m]\033[m"},
        {"\x7f", "\033[32m~\033[m"},
        {"\x1b\x1c\x1d\x1e\x1f\x0a\x0b\x1a", "\033[32m(){}[,KZ\033[m"},
        {"\x80\x8f\x90\x91\x92\x93\x97", "\033[32m!\\.`'\"0\033[m"},
    };
    for (const auto& [field, drawn] : cases) {
        SCOPED_TRACE(field);
        // Printable ASCII other than space is drawn as it is, bytes 0xa1 to 0xfe in red as the
        // byte less 128, and the rest in green. A code is written only where the group changes: "a
        // \n" needs one for three bytes, and red passes to green without a reset between.
        EXPECT_EQ(render_report_field(field), drawn);
    }
}

// Every byte is drawn as one printable character, and no two bytes share both colour
// and character, so the drawing can be read back.
TEST(ReportRendering, EveryByteHasItsOwnDrawing) {
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b) {
        std::string drawn = render_report_field(std::string(1, static_cast<char>(b)));
        std::string colour;
        std::string rest = drawn;
        if (rest.rfind("\033[", 0) == 0) {
            // The colour code holds only digits before its closing "m", so the first "m" ends the
            // code even when the drawn character is an "m" too.
            size_t m = rest.find('m');
            colour = rest.substr(0, m + 1);
            rest = rest.substr(m + 1);
            // One drawn character and the three-byte reset must remain.
            ASSERT_GE(rest.size(), 4u) << b;
            EXPECT_EQ(rest.substr(1), "\033[m") << b;
            rest = rest.substr(0, 1);
        }
        ASSERT_EQ(rest.size(), 1u) << b;
        unsigned char c = static_cast<unsigned char>(rest[0]);
        EXPECT_TRUE(c == ' ' || (c >= 33 && c <= 126)) << b;
        // Insertion fails when the same colour and character were seen for an earlier byte.
        EXPECT_TRUE(seen.insert(colour + rest).second) << b;
    }
}

TEST(ReportRendering, FormatDrawsThePictureAndTheFieldLinesInTheirOrder) {
    Report r = make_report("two words\nand a line", "comma", "_____", "a b", "w\xe1y");
    std::string expected =
        "                        /\\\n"
        "\\/\\oh [comma]     /\\   /  \\\n"
        "/\\uck_________/\\_/  \\_/    \\_\n"
        " <way> w\033[31ma\033[my\n"
        " <vip> _____\n"
        " <tip> a\033[32m \033[mb\n"
        " <say> two\033[32m \033[mwords\033[32m,\033[mand\033[32m \033[ma\033[32m \033[mline\n";
    // The status goes into the picture as it stands, while the other fields are converted. A
    // newline in a field becomes a green comma, so each field stays on its own line.
    EXPECT_EQ(report_format(r), expected);
}

TEST(ReportRendering, EmptyFieldsLeaveOnlyThePictureWithTheStatusUnconverted) {
    std::string picture = report_format(make_report("", "a \n", "", "", ""));
    EXPECT_EQ(picture,
              "                        /\\\n"
              "\\/\\oh [a \n]     /\\   /  \\\n"
              "/\\uck_________/\\_/  \\_/    \\_\n");
    // The first line, the text before the status, the 3-byte status, the text after it, and the
    // last line.
    EXPECT_EQ(picture.size(), 27u + 7u + 3u + 16u + 30u);
    // "check" is two bytes longer than the status above, so the picture ends two bytes later.
    EXPECT_EQ(report_format(make_report("", "check", "", "x", "")).substr(picture.size() + 2),
              " <tip> x\n");
}

}  // namespace

// The Report record, its text form and its terminal drawing.
#include "term/report.h"

#include <cstddef>

namespace {

// Group markers: the byte after a field's "[" says how its bytes are written.
constexpr char kPlainMarker = '"';
constexpr char kEscapedMarker = '\'';

// True when every "]" of the text closes an earlier "[" and every "[" is closed.
bool brackets_balance(const std::string& text) {
    size_t depth = 0;
    for (char c : text) {
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (depth == 0) return false;
            --depth;
        }
    }
    return depth == 0;
}

void append_field_group(std::string& out, const std::string& field) {
    out += '[';
    if (brackets_balance(field)) {
        out += kPlainMarker;
        out += field;
    } else {
        out += kEscapedMarker;
        for (char c : field) {
            if (c == '[') {
                out += "[q]";
            } else if (c == ']') {
                out += "[r]";
            } else {
                out += c;
            }
        }
    }
    out += ']';
}

// Undoes the escapes of a field written with the escaped marker. A "[" that does not
// start one of the two escapes is kept as it stands.
std::string unescape_field(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '[' && i + 2 < bytes.size() && bytes[i + 2] == ']' &&
            (bytes[i + 1] == 'q' || bytes[i + 1] == 'r')) {
            out += bytes[i + 1] == 'q' ? '[' : ']';
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

// Position of the "]" that closes the "[" at p, counting square brackets only; npos
// when p holds no "[" or the group is not closed within the text.
size_t closing_square(const std::string& text, size_t p) {
    if (p >= text.size() || text[p] != '[') return std::string::npos;
    size_t depth = 0;
    for (size_t q = p; q < text.size(); ++q) {
        if (text[q] == '[') {
            ++depth;
        } else if (text[q] == ']') {
            if (--depth == 0) return q;
        }
    }
    return std::string::npos;
}

// Reads the field group opening at p into field; answers the position of its "]", or
// npos when no whole group stands there.
size_t read_field_group(const std::string& text, size_t p, std::string& field) {
    size_t close = closing_square(text, p);
    if (close == std::string::npos) return close;
    size_t start = p + 2 <= close ? p + 2 : close;
    std::string bytes = text.substr(start, close - start);
    field = p + 1 < close && text[p + 1] == kEscapedMarker ? unescape_field(bytes) : bytes;
    return close;
}

enum class DrawClass { kPlain, kRed, kGreen };

constexpr const char* kColourPlain = "\033[m";
constexpr const char* kColourRed = "\033[31m";
constexpr const char* kColourGreen = "\033[32m";

DrawClass draw_class(unsigned char b) {
    if (b >= 33 && b <= 126) return DrawClass::kPlain;
    if (b >= 161 && b <= 254) return DrawClass::kRed;
    return DrawClass::kGreen;
}

// The character a green byte (0 to 32, 127 to 160, 255) is drawn as.
char green_char(unsigned char b) {
    // Bytes 0 to 32: J, A to I, the comma for newline, K to Z, ( ) { } [ and the blank.
    static constexpr char kLow[] = "JABCDEFGHI,KLMNOPQRSTUVWXYZ(){}[ ";
    // Bytes 127 to 160: the punctuation of the notation order, then the ten digits.
    static constexpr char kHigh[] = "~!@#$%^&*<>-|+/=\\.`'\":;?0123456789";
    if (b <= 32) return kLow[b];
    if (b >= 127 && b <= 160) return kHigh[b - 127];
    return ']';
}

}  // namespace

Report report_init() {
    return Report();
}

Report report_copy(const Report& source) {
    return source;
}

Report report_move(Report& source) {
    return Report(std::move(source));
}

void report_destroy(Report report) {
    (void)report;
}

std::string report_to_text(Report report) {
    std::string out = "['";
    for (const std::string* field :
         {&report.say, &report.status, &report.vip, &report.tip, &report.way}) {
        append_field_group(out, *field);
    }
    out += ']';
    return out;
}

TermRef report_to_term(Report report) {
    return term_new_pair(termref_from_text("]"),
                         termref_from_string(report_to_text(std::move(report))));
}

Report report_parse(std::string text) {
    Report report;
    std::string* fields[] = {&report.say, &report.status, &report.vip, &report.tip, &report.way};
    for (std::string* field : fields) field->clear();
    // The first group opens right after the two bytes "['"; each later one right after
    // the "]" of the group before it.
    size_t p = 2;
    for (std::string* field : fields) {
        size_t close = read_field_group(text, p, *field);
        if (close == std::string::npos) break;
        p = close + 1;
    }
    return report;
}

std::string render_report_field(std::string field) {
    std::string out;
    DrawClass current = DrawClass::kPlain;
    for (char c : field) {
        unsigned char b = static_cast<unsigned char>(c);
        DrawClass cls = draw_class(b);
        if (cls != current) {
            out += cls == DrawClass::kPlain ? kColourPlain
                   : cls == DrawClass::kRed ? kColourRed
                                            : kColourGreen;
            current = cls;
        }
        switch (cls) {
            case DrawClass::kPlain: out += c; break;
            case DrawClass::kRed: out += static_cast<char>(b - 128); break;
            case DrawClass::kGreen: out += green_char(b); break;
        }
    }
    if (current != DrawClass::kPlain) out += kColourPlain;
    return out;
}

std::string report_format(Report report) {
    std::string out(24, ' ');
    out += "/\\\n";
    out += "\\/\\oh [";
    out += report.status;
    out += "]     /\\   /  \\\n";
    out += "/\\uck_________/\\_/  \\_/    \\_\n";
    const std::pair<const char*, const std::string*> lines[] = {
        {" <way> ", &report.way},
        {" <vip> ", &report.vip},
        {" <tip> ", &report.tip},
        {" <say> ", &report.say},
    };
    for (const auto& [label, field] : lines) {
        if (field->empty()) continue;
        out += label;
        out += render_report_field(*field);
        out += '\n';
    }
    return out;
}

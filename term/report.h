// The Report record that stages hand each other, its text form and its terminal drawing.
//
// A Report holds five byte strings: the message `say`, one `status` word ("check" means
// no error) and three details `vip`, `tip` and `way`. It travels as a value of the
// language in its text form, a bracket text:
//   "['" then, for say, status, vip, tip and way in turn, "[" '"' field "]", then "]".
// A field whose square brackets do not balance could not be read back from that form,
// since its group would end at the wrong bracket. Such a field is written instead as
//   "[" "'" escaped "]"
// where every "[" of the field becomes "[q]" and every "]" becomes "[r]"; the apostrophe
// in place of the double quote tells the reader to undo the escapes.
#pragma once

#include <string>
#include <utility>

#include "term/term.h"

struct Report {
    std::string say;
    std::string status = "check";
    std::string vip;
    std::string tip;
    std::string way;

    // A fresh report says "check" and holds no message or details.
    Report() = default;
    Report(const Report&) = default;
    Report& operator=(const Report&) = default;
    // Moving takes the five fields and leaves the source with five empty ones (its status
    // is then empty, not "check").
    Report(Report&& o) noexcept
        : say(std::exchange(o.say, {})),
          status(std::exchange(o.status, {})),
          vip(std::exchange(o.vip, {})),
          tip(std::exchange(o.tip, {})),
          way(std::exchange(o.way, {})) {}
    Report& operator=(Report&& o) noexcept {
        if (this != &o) {
            say = std::exchange(o.say, {});
            status = std::exchange(o.status, {});
            vip = std::exchange(o.vip, {});
            tip = std::exchange(o.tip, {});
            way = std::exchange(o.way, {});
        }
        return *this;
    }
    ~Report() = default;

    bool operator==(const Report&) const = default;
};

// Answers a fresh Report: status "check", the other fields empty.
Report report_init();
// Answers a copy of all five fields of the source, which stays with the caller.
Report report_copy(const Report& source);
// Answers a Report holding the source's five fields; the source is left with five empty
// fields and must still be destroyed.
Report report_move(Report& source);
// Takes a Report and releases its strings.
void report_destroy(Report report);

// Takes a Report and answers its text form (see the top of this file).
std::string report_to_text(Report report);
// Takes a Report and answers a new pair of the atom "]" and the atom of its text form.
TermRef report_to_term(Report report);
// Takes a text made by report_to_text and answers the Report it was made from. Every
// field is read from the text, status included. A text of another shape never makes it
// read outside the text: the fields it cannot find stay empty.
Report report_parse(std::string text);

// Takes one field's bytes and answers them drawn for an ANSI terminal: each byte as one
// printable character, with a colour code wherever the byte's group changes.
std::string render_report_field(std::string field);
// Takes a Report and answers its drawing: three picture lines carrying the status, then
// one line for each non-empty field among way, vip, tip and say, in that order.
std::string report_format(Report report);

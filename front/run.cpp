// The run stage: check the program, evaluate its main expression, classify the value.
#include "front/run.h"

#include <string>
#include <utility>

#include "engine/step.h"
#include "front/checker.h"
#include "front/printer.h"
#include "numbers/integer.h"
#include "numbers/number_code.h"
#include "term/shorten.h"
#include "term/tables.h"

Report run_program(int64_t argument_address) {
    Report report = check_program();
    if (report.status != "check") return report;
    TermRef value =
        evaluate(term_new_pair(definition_main_term(), term_from_int(argument_address)));
    unsigned char first = term_first_char(value);
    if (!term_is_pair(value) && first == ')') {
        // The engine's cycle marker: ")" followed by the global that needed itself.
        std::string name = term_atom_text(value).substr(1);
        report.say = "Cycle detected on function " + name + ".";
        report.status = "cycle";
        report.vip = abbreviate_expression_copy(name);
        return report;
    }
    if (term_is_pair(value)) {
        TermRef head = term_left(value);
        if (!term_is_pair(head) && term_first_char(head) == ']')
            return report_parse(term_atom_text(term_right(value)));
    }
    // A value that only looks like an integer ("5,") has no exit status to give.
    if (number_is_integer(value) && number_is_well_formed(value)) {
        definitions().insert_or_assign("", std::move(value));
        return report;
    }
    std::string src = term_to_source_text(std::move(value));
    report.say = "The program must return an integer. Instead we encountered:\n" + src;
    report.status = "range";
    report.tip = abbreviate_expression_copy(src);
    return report;
}

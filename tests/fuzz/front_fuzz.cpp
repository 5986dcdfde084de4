// Fuzzing entry for the front end: any program text is defined and checked, never run.
//
// Each input goes through the prelude, the definer and the static checker, as vor does before
// it evaluates, and ends as the rendering of the report it produces. No input may end the
// process, trip an assertion or leave memory behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "front/checker.h"
#include "front/definer.h"
#include "front/prelude.h"
#include "builtins/table.h"
#include "term/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (builtins_install(), true);
    (void)registered;
    std::string text(reinterpret_cast<const char*>(data), size);
    install_prelude();
    Report report = define_program(std::move(text));
    if (report.status == "check") report = check_program();
    std::string shown = report_format(report_copy(report));
    return shown.empty() ? -1 : 0;
}

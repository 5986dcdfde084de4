// Run-time program loading: checking, defining and evaluating program text.
#include "builtins/primitives/loaders.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "builtins/primitives/frame.h"
#include "engine/step.h"
#include "front/bracket_check.h"
#include "front/checker.h"
#include "front/definer.h"
#include "platform/stack.h"
#include "term/analysis.h"
#include "term/binder_check.h"
#include "term/raw.h"
#include "term/scan.h"
#include "term/shorten.h"
#include "term/tables.h"
#include "term/text_value.h"

namespace {

// 512 KiB: the stack a nested evaluation must find free before it starts. A level of
// nesting takes about a KiB (several in the sanitizer build), and what is left serves the
// evaluation that goes on at the deepest level once a loader has refused.
constexpr uint64_t kStackReserve = uint64_t{512} << 10;

// One call of load or road: how its failures show, and what it defines.
struct Loading {
    bool road;      // road raises a report; load only answers "Z"
    Report report;  // road's report; its way field is set before the first stage
    Definitions fresh;
    GlobalNames fresh_names;
};

// The program text the argument names, or nothing for an argument of another kind.
std::optional<std::string> argument_text(const TermRef& argument) {
    switch (frame_kind(argument)) {
        case 'a': return raw_payload(argument);
        case 'i': {
            int64_t address;
            // Address 0 names no text; reading there would end the process.
            if (!frame_integer_argument(argument, &address) || address == 0) return std::nullopt;
            return std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(address)));
        }
        case 'u': return bracket_inner_text(argument);
        default: return std::nullopt;
    }
}

// Takes a failing stage's Report into the call's own, whose way field stays; answers false.
bool failed(Loading& loading, Report stage) {
    loading.report.say = std::move(stage.say);
    loading.report.status = std::move(stage.status);
    loading.report.vip = std::move(stage.vip);
    loading.report.tip = std::move(stage.tip);
    return false;
}

// The first new key other than the main expression's that is defined already.
std::optional<Report> refuse_redefinition(const Definitions& fresh) {
    const Definitions& defined = definitions();
    for (const auto& [key, term] : fresh) {
        if (key.empty() || defined.count(key) == 0) continue;
        Report report = report_init();
        report.say = "Attempt to redefine function " + key + " using the road function.";
        report.status = "roads";
        report.vip = abbreviate_name(key);
        return report;
    }
    return std::nullopt;
}

// Stores the new definitions and their empty-call-list names into the global tables.
void store_fresh(const Loading& loading) {
    Definitions& defined = definitions();
    for (const auto& [key, term] : loading.fresh)
        if (!key.empty()) defined.emplace(key, term);
    GlobalNames& names = global_names();
    for (const std::string& name : loading.fresh_names) names.insert(name);
}

// The definition with its leading parameters kept and its body made the failure atom "Z".
TermRef failing_body(const TermRef& definition) {
    std::vector<const Term*> binders;
    const Term* t = definition.get();
    while (!term_header_is_atom(t) && !term_header_is_atom(term_left_cell(t)) &&
           term_cell_is_byte(term_left_cell(term_left_cell(t)), '\\')) {
        binders.push_back(term_left_cell(t));
        t = term_right_cell(t);
    }
    TermRef body = frame_fail();
    for (auto it = binders.rbegin(); it != binders.rend(); ++it)
        body = term_new_pair(TermRef(const_cast<Term*>(*it)), std::move(body));
    return body;
}

// After a failed local check the new definitions stay defined, but one with an unbound
// variable would end the process when the program evaluates it: its stored body becomes
// "Z". The parameters stay, since the name's uses already count on its arity.
void disarm_unbound(const Definitions& fresh) {
    Definitions& defined = definitions();
    for (const auto& [key, term] : fresh) {
        if (key.empty() || term_free_variable_mask(term) == 0) continue;
        TermRef& stored = defined.at(key);
        stored = failing_body(stored);
    }
}

// Runs every stage before the evaluation over the text; answers true when the main
// expression, loading.fresh[""], is ready to evaluate. On a failure the tables are as they
// were, unless the local check failed after the store, and road's report is filled.
bool run_stages(Loading& loading, std::string text) {
    if (loading.road) loading.report.way = abbreviate_source(text);
    int64_t position = 0;
    if (!check_brackets(text, loading.report, position)) {
        if (loading.report.status == "match") loading.report.way = "yes";
        return false;
    }
    // From here on positions count in the normalised text.
    text = normalize_whitespace(std::move(text));
    Definitions& fresh = loading.fresh;
    if (auto report = define_items(text, fresh, loading.fresh_names, StageCaller::kLoader))
        return failed(loading, std::move(*report));
    if (auto report = refuse_redefinition(fresh)) return failed(loading, std::move(*report));
    if (auto report = check_funky(fresh)) return failed(loading, std::move(*report));
    const Definitions& defined = definitions();
    if (loading.road) {
        if (auto report = check_alive(fresh, defined, StageCaller::kLoader))
            return failed(loading, std::move(*report));
    }
    std::set<std::string> broken = find_broken_definitions(fresh, defined);
    // Only load gets here with a main expression that needs an undefined name.
    if (broken.count("") != 0) return false;
    for (const std::string& name : broken) fresh.erase(name);
    if (auto report = rename_long_binders(fresh, StageCaller::kLoader))
        return failed(loading, std::move(*report));
    if (auto report = check_arity(fresh)) return failed(loading, std::move(*report));
    // Stored before interning: interning analyses the terms, which needs their names defined.
    store_fresh(loading);
    if (auto report = check_local(fresh, StageCaller::kLoader)) {
        disarm_unbound(fresh);
        return failed(loading, std::move(*report));
    }
    for (auto& [key, term] : fresh) term = term_intern(std::move(term));
    for (const auto& [key, term] : fresh) term_unintern(term);
    return true;
}

// The answer of a nested evaluation that ended with the given value.
TermRef pass_on(TermRef value) {
    const Term* v = value.get();
    if (term_header_is_atom(v) && term_first_byte(v) == ')') {
        // The cycle marker ")name" would be taken for a value here. The global it names
        // stays a black hole, so answering the name makes the calling evaluation meet the
        // black hole itself and end with the same marker.
        return termref_from_string(term_atom_text(value).substr(1));
    }
    return value;
}

// Takes the argument and the builtin; answers true with the main expression to evaluate,
// or false with the builtin's answer. Kept out of line, so that its locals are gone from the
// stack while the nested evaluation runs.
[[gnu::noinline]] bool prepare(TermRef argument, bool road, TermRef& out) {
    std::optional<std::string> text = argument_text(argument);
    argument = TermRef();
    if (!text) {
        out = frame_fail();
        return false;
    }
    Loading loading{road, report_init(), {}, {}};
    if (!run_stages(loading, std::move(*text))) {
        out = road ? report_to_term(report_copy(loading.report)) : frame_fail();
        return false;
    }
    // The new definitions are held by the global tables alone while the text runs.
    out = std::move(loading.fresh[""]);
    return true;
}

TermRef run_loader(TermRef application, bool road) {
    TermRef argument = frame_argument(application, 1, 1);
    application = TermRef();
    // Each nested evaluation stands on the stack of the one that called the loader.
    if (platform_stack_room() < kStackReserve) return frame_fail();
    TermRef term;
    if (!prepare(std::move(argument), road, term)) return term;
    return pass_on(evaluate(std::move(term)));
}

}  // namespace

TermRef builtin_load(TermRef application) {
    return run_loader(std::move(application), false);
}

TermRef builtin_road(TermRef application) {
    return run_loader(std::move(application), true);
}

namespace {

// clang-format off
const BuiltinRow kLoadersRows[] = {
    {"load", 1, builtin_load},
    {"road", 1, builtin_road},
};
// clang-format on

}  // namespace

BuiltinRows loaders_rows() {
    return kLoadersRows;
}

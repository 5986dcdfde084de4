// The static checker: the checks and rewrites between defining a program and running it.
#include "front/checker.h"

#include <set>
#include <utility>
#include <vector>

#include "front/layout.h"
#include "front/names.h"
#include "front/printer.h"
#include "front/rewrite.h"
#include "term/analysis.h"
#include "term/binder_check.h"
#include "term/fail.h"
#include "term/shorten.h"
#include "term/tables.h"
#include "term/text_util.h"

namespace {

// 26: the letters 'a' to 'z' that bound names can be given.
constexpr int64_t kLetterCount = 26;
// 10: the most leading parameters a definition may take.
constexpr int64_t kMaxArity = 10;

// The " in function K" tail of a message, empty for the main expression.
std::string in_function(const std::string& key) {
    return key.empty() ? std::string() : " in function " + key;
}

// A Report with the given status and message and no details yet.
Report failing(std::string status, std::string say) {
    Report report = report_init();
    report.status = std::move(status);
    report.say = std::move(say);
    return report;
}

// The texts of a NameList, first to last.
std::vector<std::string> list_texts(TermRef list) {
    // The list is a chain of pairs that ends in an atom, so a bare atom gives an empty vector. The
    // cells are only borrowed while walking; the list parameter keeps them alive until the copies
    // are made.
    std::vector<std::string> out;
    const Term* t = list.get();
    while (!term_header_is_atom(t)) {
        out.push_back(term_atom_text(TermRef(term_left_cell(t))));
        t = term_right_cell(t);
    }
    return out;
}

}  // namespace

void rewrite_definitions(Definitions& table) {
    for (auto& [key, term] : table) term = expand_backquotes(std::move(term));
    // This is a second loop rather than a second call in the first one, so backquotes are expanded
    // in the whole table before any brace form is rewritten.
    for (auto& [key, term] : table) term = rewrite_brace_forms(std::move(term));
}

std::optional<Report> check_funky(Definitions& table) {
    for (const auto& [key, term] : table) {
        TermRef bad = find_bad_binder(term);
        // An answer that is no pair means that this definition has no bad binder. The first
        // definition with one ends the check, so a report names a single definition.
        if (!term_is_pair(bad)) continue;
        std::string src = term_to_source_text(std::move(bad));
        Report report = failing("funky", "Funky key in expression " + src + in_function(key) + ".");
        if (!key.empty()) report.vip = abbreviate_name(key);
        report.tip = abbreviate_expression_no_braces(src);
        return report;
    }
    return std::nullopt;
}

// Walks outward from the main expression, stored under the empty key, and looks only at
// definitions it can reach. The frontier maps each waiting name to one that mentions it. If main
// mentions f and g, and both mention h, the visits run "", f, g, h. When h is neither in table nor
// in defined, the report blames g, because its later insertion replaced f as the referrer.
std::optional<Report> check_alive(const Definitions& table, const Definitions& defined,
                                  StageCaller caller) {
    std::map<std::string, std::string> frontier{{"", "nowhere"}};
    std::set<std::string> done;
    while (!frontier.empty()) {
        auto first = frontier.begin();
        std::string name = first->first;
        std::string referrer = first->second;
        frontier.erase(first);
        // Marked before its own mentions are queued, so a definition that mentions itself,
        // directly or through a cycle, is not queued again and the loop ends.
        done.insert(name);
        auto found = table.find(name);
        if (found == table.end()) {
            // A name found only in defined counts as known, but its body is not followed.
            if (defined.count(name) != 0) continue;
            // Only the table's names are expanded, so every referrer is one of them.
            VOR_ASSERT(table.count(referrer) != 0);
            std::string shown = referrer.empty() ? "TOP" : referrer;
            std::string undefined = caller == StageCaller::kLoader
                                        ? " references undefined function "
                                        : " references undefined ";
            Report report = failing("alive", "Alive function " + shown + undefined + name + ".");
            report.vip = abbreviate_name(shown);
            report.tip = abbreviate_name(name);
            return report;
        }
        for (std::string& mentioned : list_texts(free_names(found->second)))
            if (done.count(mentioned) == 0) frontier.insert_or_assign(std::move(mentioned), name);
    }
    return std::nullopt;
}

// Builds a reverse index from each mentioned name to the definitions mentioning it, then spreads
// breakage backwards along it. If f mentions g and g mentions an unknown x, g is broken directly;
// taking g from the worklist finds f, which is then broken too.
std::set<std::string> find_broken_definitions(const Definitions& table,
                                              const Definitions& defined) {
    std::multimap<std::string, std::string> mentioned_by;
    std::set<std::string> broken;
    std::vector<std::string> found;
    for (const auto& [key, term] : table) {
        bool direct = false;
        for (std::string& name : list_texts(free_names(term))) {
            if (table.count(name) == 0 && defined.count(name) == 0) direct = true;
            // The name is moved away here, so the two lookups above have to come first.
            mentioned_by.emplace(std::move(name), key);
        }
        if (direct && broken.insert(key).second) found.push_back(key);
    }
    // Every definition that mentions a broken one is broken too.
    while (!found.empty()) {
        std::string name = std::move(found.back());
        found.pop_back();
        auto [from, to] = mentioned_by.equal_range(name);
        for (auto it = from; it != to; ++it)
            if (broken.insert(it->second).second) found.push_back(it->second);
    }
    return broken;
}

// A broken definition goes back to its term in the prelude snapshot when there is one, and is
// removed otherwise. The full set of broken names is computed before the table changes.
void prune_broken_definitions(Definitions& table) {
    std::set<std::string> broken = find_broken_definitions(table, table);
    // check_alive has passed, so the main expression reaches no undefined name.
    VOR_ASSERT(broken.count("") == 0);
    Definitions& snapshot = prelude_snapshot();
    for (const std::string& name : broken) {
        auto original = snapshot.find(name);
        if (original != snapshot.end())
            table.insert_or_assign(name, original->second);
        else
            table.erase(name);
    }
    // The snapshot is emptied even when nothing was broken, so another call restores nothing
    // unless it has been filled again.
    snapshot.clear();
}

// Gives each bound name that is no letter the first letter not yet bound in the same definition.
// With letters a and c taken and two long names, the first listed gets b and the second d. A
// failure leaves definitions handled earlier in the loop already renamed.
std::optional<Report> rename_long_binders(Definitions& table, StageCaller caller) {
    for (auto& [key, term] : table) {
        TermRef long_names = bound_names_not_letters(term);
        TermRef letters = bound_names_letters(term);
        if (caller == StageCaller::kProgram && term_is_pair(long_names))
            log_append("First " + key + ": " + term_to_source_text(term) + "\n");
        // This limit also keeps the letter search below within 'z': with at most 26 names
        // together, no more than 25 letters are taken when a long name looks for one.
        if (name_list_length(long_names) + name_list_length(letters) > kLetterCount) {
            Report report = failing("place", "Place error" + in_function(key) + ".");
            if (!key.empty()) report.vip = abbreviate_name(key);
            return report;
        }
        for (std::string& name : list_texts(long_names)) {
            char letter = 'a';
            while (name_list_contains(letters, termref_from_string(std::string(1, letter))))
                ++letter;
            // Recording the chosen letter keeps the next long name of this definition from getting
            // it as well.
            letters =
                name_list_insert(std::move(letters), termref_from_string(std::string(1, letter)));
            // A name that is not valid was refused by check_funky; keep the renaming safe anyway.
            std::string atom_name = is_valid_name(name) ? name_to_atom_text(name) : name;
            term = term_rename_variable(std::move(term), std::move(atom_name), letter);
        }
    }
    return std::nullopt;
}

std::optional<Report> check_arity(Definitions& table) {
    for (const auto& [key, term] : table) {
        int64_t count = 0;
        const Term* t = term.get();
        while (!term_header_is_atom(t) && !term_header_is_atom(term_left_cell(t)) &&
               term_first_byte(term_left_cell(term_left_cell(t))) == '\\') {
            ++count;
            t = term_right_cell(t);
        }
        if (count > kMaxArity) {
            // The main expression gets no name, so its message shows two blanks.
            Report report = failing("arity", "Arity of function " + key + " may not exceed ten.");
            report.vip = abbreviate_name(key);
            return report;
        }
    }
    return std::nullopt;
}

// The shared intern table is cleared first, so it starts with nothing from an earlier run. After
// every definition has been interned, only the entries that are values stay in it.
void intern_definitions(Definitions& table) {
    auto& interned = interned_terms();
    interned.clear();
    for (auto& [key, term] : table) term = term_intern(std::move(term));
    interned.keep_only([](const TermRef& t) { return term_is_value(t); });
}

std::optional<Report> check_local(const Definitions& table, StageCaller caller) {
    for (const auto& [key, term] : table) {
        uint64_t mask = term_free_variable_mask(term);
        // Skipping an empty mask also guarantees that the bit search below finds a set bit and
        // stops.
        if (mask == 0) continue;
        // Bit 0 stands for 'a', and the lowest set bit is the one reported. A mask with bits 2 and
        // 5 set names c; f goes unmentioned.
        int bit = 0;
        while ((mask & (uint64_t{1} << bit)) == 0) ++bit;
        std::string letter(1, char('a' + bit));
        Report report =
            failing("local", "Local variable " + letter + " unbound" + in_function(key) + ".");
        if (!key.empty())
            report.vip =
                caller == StageCaller::kLoader ? abbreviate_name(key) : abbreviate_expression(key);
        report.tip = letter;
        return report;
    }
    return std::nullopt;
}

void analyze_definitions(Definitions& table) {
    // Runs after the steps that replace terms, so the analysis is done on the terms the table
    // finally holds.
    for (const auto& [key, term] : table) term_analyze(term);
}

// Works on the shared definitions table in place and stops at the first failing check, so a
// failure leaves the changes of the earlier steps in the table. A report fresh from report_init
// means that all checks passed.
Report check_program() {
    Definitions& table = definitions();
    install_layout_table(table);
    rewrite_definitions(table);
    if (auto report = check_funky(table)) return std::move(*report);
    // The table serves as its own list of defined names here. This check has to come before
    // pruning, which asserts that the main expression is not broken.
    if (auto report = check_alive(table, table, StageCaller::kProgram)) return std::move(*report);
    prune_broken_definitions(table);
    if (auto report = rename_long_binders(table, StageCaller::kProgram)) return std::move(*report);
    if (auto report = check_arity(table)) return std::move(*report);
    intern_definitions(table);
    if (auto report = check_local(table, StageCaller::kProgram)) return std::move(*report);
    analyze_definitions(table);
    return report_init();
}

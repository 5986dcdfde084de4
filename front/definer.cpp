// The definer: program text becomes entries of the global definitions.
#include "front/definer.h"

#include <utility>

#include "engine/registry.h"
#include "front/bracket_check.h"
#include "front/parser.h"
#include "term/scan.h"
#include "term/shorten.h"
#include "term/text_util.h"

namespace {

// The placeholder of a builtin of the given arity: ((\ a) ((\ b) ... Z)).
TermRef builtin_placeholder(uint8_t arity) {
    TermRef body = termref_from_text("Z");
    for (int k = arity; k > 0; --k) {
        std::string letter(1, static_cast<char>('a' + k - 1));
        TermRef binder = term_new_pair(termref_from_text("\\"), termref_from_string(letter));
        body = term_new_pair(std::move(binder), std::move(body));
    }
    return body;
}

// The text of the item after the comma at positions.front(), up to the next comma or
// the end; the position is removed. It answers what cut_pop_front_segment answers, but
// cuts from the text in place instead of taking a copy of the whole text per item.
std::string pop_item(CutPositions& positions, const std::string& text) {
    uint64_t start = positions.front() + 1;
    positions.pop_front();
    uint64_t end = positions.empty() ? text.size() : positions.front();
    return text.substr(start, end - start);
}

}  // namespace

void define_builtin_placeholders(Definitions& table) {
    for (const auto& [name, builtin] : builtin_registry_init()) {
        table.insert_or_assign(name, builtin_placeholder(builtin.arity));
    }
}

std::optional<DefinitionItem> read_definition_item(TermRef item) {
    if (!term_is_pair(item)) return std::nullopt;
    TermRef head = term_left(item);
    if (!term_is_pair(head)) return std::nullopt;
    TermRef binder = term_left(head);
    if (term_is_pair(binder) || term_atom_text(binder) != "\\") return std::nullopt;
    TermRef named = term_right(head);
    DefinitionForm form;
    std::string name;
    if (!term_is_pair(named)) {
        form = DefinitionForm::kPlain;
        name = term_atom_text(named);
    } else {
        TermRef call_list = term_right(named);
        // The parser writes an empty call list as the atom "}".
        if (term_is_pair(call_list) || term_first_char(call_list) != '}') return std::nullopt;
        form = DefinitionForm::kEmptyCallList;
        name = term_atom_text(term_left(named));
    }
    if (!is_valid_name(name)) return std::nullopt;
    return DefinitionItem{name_to_atom_text(std::move(name)), form, term_right(item)};
}

std::optional<Report> refuse_definition_name(std::string key, int64_t position,
                                             StageCaller caller) {
    Report report;
    bool loader = caller == StageCaller::kLoader;
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
        report.say =
            "Single lowercase letters (" + key + ") cannot be defined as global variables.";
        report.status = "lower";
    } else if (key == "\\" || key == "{" || (!loader && builtin_registry_init().count(key) != 0)) {
        // A loader refuses builtin names later, with every other name that is defined.
        report.say = loader ? "Built in function " + key + " cannot be re-defined."
                            : "Built in function [" + key + "] cannot be re-defined.";
        report.status = "built";
    } else {
        return std::nullopt;
    }
    report.vip = encode_position5(position);
    report.tip = abbreviate_name(std::move(key));
    return report;
}

void store_definition(Definitions& table, GlobalNames& names, std::string key, TermRef body,
                      DefinitionForm form) {
    if (form == DefinitionForm::kEmptyCallList) {
        table.insert_or_assign(key, term_new_pair(termref_from_text("I"), std::move(body)));
        names.insert(std::move(key));
    } else {
        table.insert_or_assign(key, std::move(body));
        names.erase(key);
    }
}

std::optional<Report> define_items(const std::string& text, Definitions& table, GlobalNames& names,
                                   StageCaller caller) {
    CutPositions commas = find_top_level(text, ",");
    table.insert_or_assign("", parse_expression(cut_first_segment(commas, text)));
    while (!commas.empty()) {
        uint64_t start = commas.front() + 1;
        while (start < text.size() && text[start] == ' ') ++start;
        std::optional<DefinitionItem> item =
            read_definition_item(parse_expression(pop_item(commas, text)));
        if (!item) continue;
        if (std::optional<Report> refusal =
                refuse_definition_name(item->key, static_cast<int64_t>(start), caller)) {
            return refusal;
        }
        store_definition(table, names, std::move(item->key), std::move(item->body), item->form);
    }
    return std::nullopt;
}

Report define_program(std::string text) {
    Report report;
    int64_t failed_at = 0;
    if (!check_brackets(text, report, failed_at)) return report;
    define_builtin_placeholders(definitions());
    // From here on positions count in the normalised text.
    text = normalize_whitespace(std::move(text));
    if (std::optional<Report> refusal =
            define_items(text, definitions(), global_names(), StageCaller::kProgram)) {
        return std::move(*refusal);
    }
    return report;
}

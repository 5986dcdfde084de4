// The definer: program text becomes entries of the global definitions.
//
// The text is checked for brackets and call lists, every builtin gets a placeholder
// definition (a lambda of its arity over "Z") from which term analysis learns its arity,
// and the normalised text is split at its top-level commas. The text before the first
// comma is the main expression, stored under the empty name; each later item of the form
//   name\body      (plain)                stores body and takes name out of GlobalNames;
//   name()\body    (empty call list)      stores (I body) and puts name into GlobalNames,
// so that the engine evaluates it anew at every use. Any other item is skipped silently.
// One lower-case letter cannot be defined ("lower"), nor "\", "{" or a builtin's name
// ("built"); the first refusal ends the definer.
//
// The steps are functions of their own and take the tables they work on, so that the
// loaders of program text at run time apply the same item rules to tables of their own.
// The driver and the loaders share define_items; the caller decides the wording of "built"
// and whether builtin names are refused there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "front/stage_caller.h"
#include "term/report.h"
#include "term/tables.h"
#include "term/term.h"

// How a definition was written, and so how it is stored.
enum class DefinitionForm : uint8_t {
    kPlain,          // name\body
    kEmptyCallList,  // name()\body
};

// What an item that has the form of a definition defines.
struct DefinitionItem {
    std::string key;  // the name as an atom text: "[+]" gives "+"
    DefinitionForm form;
    TermRef body;
};

// Takes the program text as read; answers a Report with status "check" when every item
// was accepted, else the first error ("match" or "comma" from the bracket check, "lower"
// or "built" for a refused name). Changes definitions() and global_names().
Report define_program(std::string text);

// Stores into the table the placeholder of every builtin of the registry, in name order,
// replacing what was there: the lambda with the first n lower-case letters as parameters
// and the body "Z", or "Z" itself for a builtin of arity 0.
void define_builtin_placeholders(Definitions& table);

// Takes a parsed item; answers its key, form and body when it has the form of a
// definition with a valid name, else nothing.
std::optional<DefinitionItem> read_definition_item(TermRef item);

// Takes a definition key, the position of its item in the normalised text and the caller;
// answers the "lower" or "built" Report refusing the name, or nothing when it may be
// defined. The driver refuses builtin names here as "built" with the key in brackets; a
// loader refuses only "\" and "{" as "built", without brackets.
std::optional<Report> refuse_definition_name(std::string key, int64_t position, StageCaller caller);

// Takes a key, body and form and stores them into the table and the name set: the body
// itself for the plain form (the key leaves the set), (I body) for the empty call list
// form (the key joins the set). A key already stored is replaced.
void store_definition(Definitions& table, GlobalNames& names, std::string key, TermRef body,
                      DefinitionForm form);

// Takes a normalised program text, the tables to fill and the caller. Stores the text
// before the first top-level comma, parsed, under the empty name, then each later item that
// has the form of a definition, first to last, through store_definition. Answers the first
// refusal (refuse_definition_name, positions in the text given), which ends the walk, or
// nothing when every item was accepted.
std::optional<Report> define_items(const std::string& text, Definitions& table, GlobalNames& names,
                                   StageCaller caller);

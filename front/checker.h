// The static checker: the checks and rewrites between defining a program and running it.
//
// Each stage works on a table of definitions, name to term, which it visits in ascending
// byte order of the names, so the main expression (the empty name) comes first and the
// first failing definition in that order is the one reported. check_program runs them
// all over the global Definitions; the run-time loaders call single stages on tables of
// their own, in which a name counts as defined when their table or the global Definitions
// holds it. In reports, vip holds the shortened name of the definition concerned and tip
// the shortened detail; texts that name the definition leave it out for the main
// expression. No stage writes the debug log when a loader calls it.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "front/stage_caller.h"
#include "term/report.h"
#include "term/tables.h"

// Takes nothing; runs every stage below, in order, over Definitions and answers the first
// failing Report, or a fresh one with status "check".
Report check_program();

// Replaces every definition by its backquote expansion, then every one by its brace
// rewrite.
void rewrite_definitions(Definitions& table);
// Answers a "funky" Report for the first definition with a binder that binds no valid name.
std::optional<Report> check_funky(Definitions& table);
// Walks the names reachable from the main expression of the table, the smallest pending
// name first, expanding those the table defines; answers an "alive" Report for the first
// one that neither the table nor `defined` holds. The driver passes Definitions twice.
std::optional<Report> check_alive(const Definitions& table, const Definitions& defined,
                                  StageCaller caller);
// Answers the names of the table's definitions that mention a name held neither by the
// table nor by `defined`, directly or through other definitions of the table.
std::set<std::string> find_broken_definitions(const Definitions& table, const Definitions& defined);
// Removes every definition that mentions an undefined name, directly or through other
// definitions, putting back the prelude's definition where PreludeSnapshot holds the name;
// then empties PreludeSnapshot.
void prune_broken_definitions(Definitions& table);
// Gives every bound name longer than one letter a letter its definition does not bind
// yet; for the driver, logs each definition that has such names first. Answers a "place"
// Report for the first definition that binds more than 26 names.
std::optional<Report> rename_long_binders(Definitions& table, StageCaller caller);
// Answers an "arity" Report for the first definition with more than ten leading
// parameters.
std::optional<Report> check_arity(Definitions& table);
// Empties InternedTerms, interns every definition, then keeps only the value cells there.
void intern_definitions(Definitions& table);
// Answers a "local" Report for the first definition with a free one-letter variable.
std::optional<Report> check_local(const Definitions& table, StageCaller caller);
// Caches the term analysis of every definition.
void analyze_definitions(Definitions& table);

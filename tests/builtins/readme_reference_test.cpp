// The README's builtin reference against the joined table: the same names, each with its arity.
#include "builtins/table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The heading that opens the reference; the section runs to the next "## " heading.
constexpr char kHeading[] = "## Builtin reference";

struct ReferenceRow {
    int arity;
    int line;
};

// The cells of a table line "| a | b | ... |", an escaped "\|" staying inside its cell.
std::vector<std::string> table_cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

std::string trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// True, with the name, for a cell that is exactly one backquoted name.
bool quoted_name(const std::string& cell, std::string* name) {
    std::string text = trimmed(cell);
    if (text.size() < 3 || text.front() != '`' || text.back() != '`') return false;
    *name = text.substr(1, text.size() - 2);
    return name->find('`') == std::string::npos;
}

// The rows of the reference in the README at `path`: every table line of the section whose
// first cell is a backquoted name, by name. A malformed or repeated row is a failure.
std::map<std::string, ReferenceRow> reference_rows(const std::string& path) {
    std::map<std::string, ReferenceRow> rows;
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::string line;
    int number = 0;
    bool inside = false, seen = false;
    while (std::getline(file, line)) {
        ++number;
        if (line.rfind("## ", 0) == 0) {
            inside = line == kHeading;
            seen = seen || inside;
            continue;
        }
        if (!inside || line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells = table_cells(line);
        std::string name;
        if (cells.size() < 2 || !quoted_name(cells[0], &name)) {
            ADD_FAILURE() << "README.md:" << number << ": a row that names no builtin";
            continue;
        }
        std::string count = trimmed(cells[1]);
        if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) {
            ADD_FAILURE() << "README.md:" << number << ": `" << name << "` has no argument count";
            continue;
        }
        auto [it, fresh] = rows.emplace(name, ReferenceRow{std::stoi(count), number});
        if (!fresh)
            ADD_FAILURE() << "README.md:" << number << ": `" << name << "` is listed again (first at line "
                          << it->second.line << ")";
    }
    EXPECT_TRUE(seen) << path << " has no \"" << kHeading << "\" section";
    return rows;
}

TEST(ReadmeReferenceTest, ListsEveryBuiltinWithItsArity) {
    std::map<std::string, ReferenceRow> listed = reference_rows(VOR_README_PATH);
    for (const BuiltinRow& row : builtins_rows()) {
        auto it = listed.find(row.name);
        if (it == listed.end()) {
            ADD_FAILURE() << "README.md's builtin reference lacks `" << row.name << "` (arity "
                          << int(row.arity) << ")";
            continue;
        }
        EXPECT_EQ(it->second.arity, int(row.arity))
            << "README.md:" << it->second.line << ": `" << row.name << "` has the wrong arity";
        listed.erase(it);
    }
    for (const auto& [name, row] : listed)
        ADD_FAILURE() << "README.md:" << row.line << ": `" << name << "` is no builtin";
}

}  // namespace

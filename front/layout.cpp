// The record layouts that programs read under the global name "_".
#include "front/layout.h"

#include <utility>
#include <vector>

#include "term/text_util.h"

namespace {

struct Field {
    const char* name;
    int64_t offset;
    int64_t width;
};

struct Record {
    const char* name;
    int64_t size;
    std::vector<Field> fields;  // in the order they are put in
};

// The records programs exchange with the bindings, in the shapes the bindings hand out:
// addrinfo and fd_set as the socket layer lays them out, dirent as the directory
// entry the directory builtins answer, and three types given by their sizes alone.
const std::vector<Record>& layout_records() {
    static const std::vector<Record> records = {
        {"addrinfo",
         48,
         {{"ai_flags", 0, 4},
          {"ai_family", 4, 4},
          {"ai_socktype", 8, 4},
          {"ai_protocol", 12, 4},
          {"ai_addrlen", 16, 8},
          {"ai_addr", 32, 8},
          {"ai_canonname", 24, 8},
          {"ai_next", 40, 8}}},
        {"dirent",
         296,
         {{"d_ino", 0, 4},
          {"d_off", 4, 4},
          {"d_namlen", 16, 8},
          {"d_reclen", 8, 2},
          {"d_type", 24, 4},
          {"d_name", 28, 261}}},
        {"fd_set", 520, {}},
        {"size_t", 8, {}},
        {"socklen_t", 4, {}},
        {"time_t", 8, {}},
    };
    return records;
}

std::string gap(int64_t width) {
    return "[[" + int_to_text(width) + "]]";
}

}  // namespace

std::string layout_field_text(int64_t width, int64_t offset, std::string name, std::string entry) {
    // Members start at the first "[" after the entry's own; the record name runs up to it.
    size_t start = entry.find('[', 1);
    int64_t end = 0;
    while (true) {
        VOR_ASSERT(start != std::string::npos && start + 1 < entry.size());
        size_t open = entry.find('[', start + 1);
        VOR_ASSERT(open != std::string::npos);
        size_t close = entry.find(']', open);
        VOR_ASSERT(close != std::string::npos && close > open + 1);
        int64_t member = std::stoll(entry.substr(open + 1, close - open - 1));
        end += member;
        size_t next = close + 2;
        if (end > offset) {
            int64_t begin = end - member;
            // The field must fall inside one gap, whole.
            VOR_ASSERT(entry[start + 1] == '[' && end >= offset + width && width > 0);
            std::string replacement;
            if (offset != begin) replacement += gap(offset - begin);
            replacement += "[" + name + "[" + int_to_text(width) + "]]";
            if (end != offset + width) replacement += gap(end - offset - width);
            return entry.substr(0, start) + replacement + entry.substr(next);
        }
        start = next;
    }
}

void install_layout_table(Definitions& table) {
    std::string text = "[";
    for (const Record& record : layout_records()) {
        std::string entry = std::string("[") + record.name + gap(record.size) + "]";
        for (const Field& field : record.fields)
            entry = layout_field_text(field.width, field.offset, field.name, std::move(entry));
        text += entry;
    }
    text += "]";
    table.insert_or_assign("_", termref_from_string(std::move(text)));
}

// The entry point: "vor file args..." runs one program and answers its exit status.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "builtins/table.h"
#include "cli/lifetime.h"
#include "front/definer.h"
#include "front/prelude.h"
#include "front/run.h"
#include "numbers/integer.h"
#include "platform/memory.h"
#include "platform/startup.h"
#include "term/fail.h"
#include "term/report.h"
#include "term/shorten.h"
#include "term/tables.h"

namespace {

// 1: the status after the usage text.
constexpr int kUsageStatus = 1;

constexpr char kUsage[] =
    "\\/\\oh usage     /\\   /  \\\n"
    "/\\uck_______/\\_/  \\_/    \\_\n"
    "<say>vor file args...\n";

void write_bytes(FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The program file opened for reading, or null when it does not open, is a directory,
// which opens but cannot be read as a program, or is what vor holds in place of a closed
// standard descriptor (reached as /dev/stdin, say), which is no file of the user's. The text
// is read through this one opening: a FIFO's writer is gone once it is closed.
FILE* open_program(const char* path) {
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) return nullptr;
    struct stat info;
    int descriptor = fileno(file);
    if (fstat(descriptor, &info) == 0 && !S_ISDIR(info.st_mode) &&
        !platform_is_held_file(descriptor))
        return file;
    std::fclose(file);
    return nullptr;
}

// 32: once parsed, a program text takes some 52 times its size when it is dense with names and
// applications and some 94 times when dense with operators (bench/parse_memory.sh), so a file
// larger than a thirty-second of the memory budget cannot run and is not read further. One made
// of long literals may take less, and ends out of memory while it is parsed.
constexpr uint64_t kTextShareOfMemory = 32;

int could_not_read(const std::string& path) {
    std::fputs("Error.\n", stdout);
    write_bytes(stderr, " Type: Start\n Name: \"" + escape_for_display(path) +
                            "\"\nCould not read program file.\n\\/\n");
    return kFailureStatus;
}

// Reads, defines, checks and runs the program named by argv[1]; answers the exit status.
int run(char** argv) {
    std::string path = argv[1];
    FILE* file = open_program(argv[1]);
    if (file == nullptr) return could_not_read(path);
    std::string text;
    uint64_t limit = platform_memory_budget() / kTextShareOfMemory;
    ReadOutcome outcome =
        read_stream_checked(file, &text, size_t(std::min<uint64_t>(limit, SIZE_MAX)));
    VOR_ASSERT(std::fclose(file) == 0);
    switch (outcome) {
        case ReadOutcome::kRead: break;
        case ReadOutcome::kUnreadable: return could_not_read(path);
        case ReadOutcome::kTooLarge: fail_out_of_memory();
    }
    install_prelude();
    Report report = define_program(std::move(text));
    if (report.status == "check")
        report = run_program(static_cast<int64_t>(reinterpret_cast<intptr_t>(argv + 2)));
    if (report.status == "check") {
        // The program's integer goes to exit as its low 32 bits.
        int64_t result = term_to_int(definition_main_term());
        return static_cast<int>(static_cast<uint32_t>(uint64_t(result)));
    }
    std::fputs("\033[m", stderr);
    write_bytes(stderr, report_format(report_copy(report)));
    return kFailureStatus;
}

}  // namespace

int main(int argc, char** argv) {
    cli_start();
    builtins_install();
    VOR_ASSERT(argc != 0);
    if (argc == 1) {
        std::fputs(kUsage, stderr);
        return kUsageStatus;
    }
    try {
        return run(argv);
    } catch (const std::bad_alloc&) {
        fail_out_of_memory();
    } catch (const std::length_error&) {
        fail_out_of_memory();
    }
}

// The entry point: "vor file args..." runs one program and answers its exit status.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "front/definer.h"
#include "front/prelude.h"
#include "front/run.h"
#include "front/vor_rows.h"
#include "numbers/integer.h"
#include "platform/startup.h"
#include "term/fail.h"
#include "term/report.h"
#include "term/shorten.h"
#include "term/tables.h"

namespace {

// 128: the failure status. The parent sees only the low 8 bits of a status, so the most
// negative 32-bit integer would read as success.
constexpr int kFailureStatus = 128;
// 1: the status after the usage text.
constexpr int kUsageStatus = 1;

constexpr char kUsage[] =
    "\\/\\oh usage     /\\   /  \\\n"
    "/\\uck_______/\\_/  \\_/    \\_\n"
    "<say>vor file args...\n";

void write_bytes(FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// True when the file opens for reading and is no directory, which opens but cannot be
// read as a program.
bool can_read_program(const char* path) {
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) return false;
    struct stat info;
    bool readable = fstat(fileno(file), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(file);
    return readable;
}

}  // namespace

int main(int argc, char** argv) {
    platform_startup();
    vor_install_builtins();
    VOR_ASSERT(argc != 0);
    if (argc == 1) {
        std::fputs(kUsage, stderr);
        return kUsageStatus;
    }
    std::string path = argv[1];
    if (!can_read_program(argv[1])) {
        std::fputs("Error.\n", stdout);
        write_bytes(stderr, " Type: Start\n Name: \"" + escape_for_display(path) +
                                "\"\nCould not read program file.\n\\/\n");
        return kFailureStatus;
    }
    std::string text = read_file(path);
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

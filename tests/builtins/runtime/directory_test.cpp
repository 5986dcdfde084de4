// The directory-listing bindings, called through the registry.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>

#include "binding_test_util.h"
#include "tests/support/temp_folder.h"

namespace {

// A failed answer has a fixed text: "0" is a null address, "01" is -1 (a negative is written with
// a leading zero) and "Z" is the refusal of an argument of the wrong form.
std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

// The fields of an entry record, read at their offsets.
struct Entry {
    int32_t ino, off, type;
    uint16_t reclen;
    uint64_t namlen;
    std::string name;
};

// Copies the fields out, because the stream hands back the same record for each name and the next
// readdir overwrites it. The name is read up to its NUL.
Entry entry_at(const TermRef& address) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(intptr_t(int_of(address)));
    Entry e;
    std::memcpy(&e.ino, p, 4);
    std::memcpy(&e.off, p + 4, 4);
    std::memcpy(&e.reclen, p + 8, 2);
    std::memcpy(&e.namlen, p + 16, 8);
    std::memcpy(&e.type, p + 24, 4);
    e.name = reinterpret_cast<const char*>(p + 28);
    return e;
}

// The hash that d_off gives for the following name.
int32_t expected_hash(const std::string& name) {
    // For "f" this gives 5381 * 33 + 102 = 177675. The sum wraps modulo 2^32 in unsigned
    // arithmetic, and the mask clears the top bit, so the result is never negative.
    uint32_t v = 5381;
    for (unsigned char c : name) v = v * 33 + c;
    return int32_t(v & 0x7fffffff);
}

// A folder holding the directory sub, the empty file f and the link l to f.
struct Listing : test_support::TempFolder {
    // With "." and ".." this makes five names of three kinds. The link's target is relative, so it
    // resolves inside the folder wherever that lies.
    Listing() : TempFolder("directory") {
        EXPECT_EQ(::mkdir((path + "/sub").c_str(), 0755), 0);
        FILE* f = std::fopen((path + "/f").c_str(), "w");
        EXPECT_NE(f, nullptr);
        if (f) std::fclose(f);
        EXPECT_EQ(::symlink("f", (path + "/l").c_str()), 0);
    }
    // Raw, since a text value would carry its brackets into the path.
    TermRef raw_path(const std::string& tail = "") const { return raw(path + tail); }
};

TEST(DirectoryBindings, ListsEveryNameOneEntryAhead) {
    Listing dir;
    TermRef stream = call_builtin("opendir", {dir.raw_path()});
    ASSERT_NE(text_of(stream), "0");
    // The gaps and the bytes after the name are never written.
    unsigned char* record = reinterpret_cast<unsigned char*>(intptr_t(int_of(stream)));
    // The stream's address is also the record's, so the fill can be done before the first read. It
    // covers just the 296 bytes of an entry: a stream block is larger (304 bytes in
    // StreamsThatAreNotOpen), and what lies behind the entry belongs to the stream.
    std::memset(record, 0xEE, 296);

    std::vector<Entry> entries;
    errno = 4321;
    // Five names are expected; the bound turns a listing that never ends into a failed size check
    // instead of a hang.
    for (int i = 0; i < 10; ++i) {
        TermRef e = call_builtin("readdir", {stream});
        if (text_of(e) == "0") break;
        EXPECT_EQ(text_of(e), text_of(stream));
        entries.push_back(entry_at(e));
        // Bytes 10 to 15 lie between the two-byte reclen at 8 and namlen at 16. Bytes 289 to 295
        // pad the record to 296, and byte 288 is the last of the name's room, which no short name
        // reaches.
        for (int k = 10; k < 16; ++k) EXPECT_EQ(record[k], 0xEE) << k;
        for (int k = 289; k < 296; ++k) EXPECT_EQ(record[k], 0xEE) << k;
        EXPECT_EQ(record[28 + 260], 0xEE);
    }
    // The end is for ever, and errno is left alone on the way.
    EXPECT_EQ(text_of(call_builtin("readdir", {stream})), "0");
    EXPECT_EQ(text_of(call_builtin("readdir", {stream})), "0");
    EXPECT_EQ(errno, 4321);

    // The file system chooses the order of the names, so the types are compared by name. With the
    // count fixed at five, a repeated name would leave the map one short.
    std::map<std::string, int32_t> types;
    ASSERT_EQ(entries.size(), 5u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        types[e.name] = e.type;
        EXPECT_EQ(e.ino, 0);
        EXPECT_EQ(e.reclen, 296);
        EXPECT_EQ(e.namlen, e.name.size());
        // Each offset depends on the name after it, so readdir has to know the next name before it
        // answers this one. The last entry has none and holds 0x7fffffff.
        int32_t next = i + 1 < entries.size() ? expected_hash(entries[i + 1].name) : 0x7fffffff;
        EXPECT_EQ(e.off, next) << e.name;
    }
    // The link is reported as itself, not as the file it leads to. Its 0xC000 differs from the
    // 0xA000 that Linux uses for links, so st_mode bits can't be passed through unchanged.
    std::map<std::string, int32_t> expected = {
        {".", 0x4000}, {"..", 0x4000}, {"sub", 0x4000}, {"f", 0x8000}, {"l", 0xC000}};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(text_of(call_builtin("closedir", {stream})), "0");
    EXPECT_EQ(errno, 4321);
}

TEST(DirectoryBindings, DevicesHaveTheirOwnType) {
    TermRef stream = call_builtin("opendir", {raw("/dev")});
    ASSERT_NE(text_of(stream), "0");
    // Stays -1 if the listing never shows "null", which then fails the check below.
    int32_t null_type = -1;
    for (int i = 0; i < 100000; ++i) {
        TermRef e = call_builtin("readdir", {stream});
        if (text_of(e) == "0") break;
        Entry entry = entry_at(e);
        if (entry.name == "null") null_type = entry.type;
    }
    EXPECT_EQ(null_type, 0x2000);
    EXPECT_EQ(text_of(call_builtin("closedir", {stream})), "0");
}

TEST(DirectoryBindings, OpenFailuresSetErrno) {
    Listing dir;
    struct Case {
        const char* what;
        TermRef path;
        int error;
    };
    std::vector<Case> cases = {
        {"null address", integer(0), ENOENT},
        {"empty raw value", raw(""), ENOENT},
        {"missing", dir.raw_path("/missing"), ENOENT},
        {"file", dir.raw_path("/f"), ENOTDIR},
        {"below a file", dir.raw_path("/f/x"), ENOTDIR},
        // A text reaches the runtime with its brackets: no folder is named "[.]".
        {"text", text("."), ENOENT},
        // Every other failure reads as a missing entry; Linux says ELOOP and ENAMETOOLONG.
        {"loop of links", dir.raw_path("/loop"), ENOENT},
        {"name too long", dir.raw_path("/" + std::string(768, 'n')), ENOENT},
    };
    // The link points to itself. Making it after the table is early enough, since the paths are
    // only strings until opendir gets them.
    ASSERT_EQ(::symlink("loop", (dir.path + "/loop").c_str()), 0);
    for (Case& c : cases) {
        errno = 0;
        EXPECT_EQ(text_of(call_builtin("opendir", {std::move(c.path)})), "0") << c.what;
        EXPECT_EQ(errno, c.error) << c.what;
    }
    // Root passes permission checks, so EACCES can only be provoked as another user.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod((dir.path + "/sub").c_str(), 0), 0);
        errno = 0;
        EXPECT_EQ(text_of(call_builtin("opendir", {dir.raw_path("/sub")})), "0");
        EXPECT_EQ(errno, EACCES);
    }
    // Too many open files reads as a missing entry as well.
    rlimit limit;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // open answers the lowest free descriptor, and the limit is one above the highest descriptor
    // allowed. If 5 is free, a limit of 5 leaves 0 to 4, all taken, and the next open fails.
    int lowest_free = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowest_free, 0);
    ::close(lowest_free);
    rlimit lowered = limit;
    // Only the soft limit drops; an unprivileged process could not raise the hard one again.
    lowered.rlim_cur = rlim_t(lowest_free);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    errno = 0;
    TermRef refused = call_builtin("opendir", {dir.raw_path()});
    // Saved at once, before setrlimit can change it. The limit is restored before the answers are
    // checked, so a failed check can't leave later tests without descriptors.
    int error = errno;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(text_of(refused), "0");
    EXPECT_EQ(error, ENOENT);
    // A trailing slash names the same folder.
    TermRef stream = call_builtin("opendir", {dir.raw_path("/")});
    ASSERT_NE(text_of(stream), "0");
    EXPECT_EQ(text_of(call_builtin("closedir", {stream})), "0");
}

TEST(DirectoryBindings, StreamsThatAreNotOpen) {
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("closedir", {integer(0)})), "01");
    EXPECT_EQ(errno, EBADF);
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("readdir", {integer(0)})), "0");
    EXPECT_EQ(errno, EBADF);
    // A zeroed stream block holds no search: reading is refused, closing frees it.
    TermRef block = call_builtin("calloc", {integer(1), integer(304)});
    ASSERT_NE(text_of(block), "0");
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("readdir", {block})), "0");
    EXPECT_EQ(errno, EBADF);
    errno = 0;
    // The answer is -1 although the block is freed, so the block must not be used or freed after
    // this.
    EXPECT_EQ(text_of(call_builtin("closedir", {block})), "01");
    EXPECT_EQ(errno, EBADF);
}

TEST(DirectoryBindings, SizeAndWrongForms) {
    EXPECT_EQ(text_of(call_builtin("dirent", {})), "296");
    struct Case {
        const char* name;
        TermRef argument;
    };
    // opendir takes raw and text values as paths, but readdir and closedir want a stream's address
    // and refuse both forms.
    std::vector<Case> cases = {
        {"opendir", real(1.0)},
        {"opendir", atom("004")},
        {"opendir", term_new_pair(atom("K"), atom("K"))},
        {"readdir", raw("x")},
        {"readdir", text("x")},
        {"closedir", real(0.0)},
        {"closedir", raw("")},
    };
    for (Case& c : cases) {
        errno = 2468;
        EXPECT_EQ(text_of(call_builtin(c.name, {std::move(c.argument)})), "Z") << c.name;
        EXPECT_EQ(errno, 2468) << c.name;
    }
}

}  // namespace

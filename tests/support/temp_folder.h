// A temporary folder of a test's own, so that tests running in parallel never share files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test_support {

// Makes a new folder "/tmp/vor-<tag>-XXXXXX" and removes it with everything in it.
struct TempFolder {
    std::string path;
    explicit TempFolder(const std::string& tag) {
        std::string name = "/tmp/vor-" + tag + "-XXXXXX";
        EXPECT_NE(::mkdtemp(name.data()), nullptr);
        path = name;
    }
    ~TempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace test_support

#pragma once
// Things a player's disk may hold where the game expects a plain file: a named pipe (opening or
// reading one blocks for ever), a huge sparse file (cheap to make, costly to read whole), links.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

inline void MakePipe(const std::filesystem::path& at) {
    ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << at;
}

// A file of `bytes` bytes that takes no room on disk.
inline void MakeSparse(const std::filesystem::path& at, uintmax_t bytes) {
    std::ofstream(at, std::ios::binary) << "x";
    ASSERT_EQ(::truncate(at.c_str(), static_cast<off_t>(bytes)), 0) << at;
}

inline void WriteText(const std::filesystem::path& at, const std::string& text) {
    std::ofstream(at, std::ios::binary) << text;
}

}  // namespace testing_support

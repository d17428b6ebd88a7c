// The settings file on the disk: read whole (or refused when too large, or not a
// file), and replaced whole or not at all.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct KeptFile : testing::Test {
    fs::path folder;
    KeptFile() {
        folder = fs::temp_directory_path() /
                 ("pondrith2-kept-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~KeptFile() override { fs::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }
    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Nothing in the folder but `only`: no temporary file left behind.
    void holdsOnly(const char* only) const {
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string(), only) << "left behind: " << entry.path();
        }
    }
};

TEST_F(KeptFile, AWriteReplacesTheOldFileWholeAndLeavesNothingElse) {
    const std::string file = path("settings.toml");
    write(file, "old text\n");
    std::string error;
    ASSERT_TRUE(replaceKeptFile(file, "new text\n", error)) << error;
    EXPECT_EQ(contents(file), "new text\n");
    holdsOnly("settings.toml");
    // A first write, with no file before it.
    fs::remove(file);
    ASSERT_TRUE(replaceKeptFile(file, "first\n", error)) << error;
    EXPECT_EQ(contents(file), "first\n");
}

TEST_F(KeptFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    // A folder that cannot be written, even by root: one whose path runs through a
    // regular file, and one that is not there.
    const std::string blocker = path("not-a-folder");
    write(blocker, "a plain file\n");
    for (const std::string& file : {blocker + "/settings.toml", path("missing") + "/settings.toml"}) {
        std::string error;
        EXPECT_FALSE(replaceKeptFile(file, "new\n", error)) << file;
        EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    }
    EXPECT_EQ(contents(blocker), "a plain file\n");
    holdsOnly("not-a-folder");

    // A file whose name is taken by a folder cannot be renamed over: the folder stays.
    const std::string taken = path("settings.toml");
    fs::create_directories(fs::path(taken) / "inside");
    std::string error;
    EXPECT_FALSE(replaceKeptFile(taken, "new\n", error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(fs::path(taken) / "inside"));
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".new-"), std::string::npos) << "left behind: " << entry.path();
    }
}

TEST_F(KeptFile, ReadingFindsTheTextNothingOrWhyNot) {
    const std::string file = path("settings.toml");
    KeptFileRead read = readKeptFile(file, 64);
    EXPECT_EQ(read.state, KeptFileState::missing);

    write(file, "[sound]\nmuted = true\n");
    read = readKeptFile(file, 64);
    EXPECT_EQ(read.state, KeptFileState::read);
    EXPECT_EQ(read.bytes, "[sound]\nmuted = true\n");

    // Larger than the limit: one byte past it is read, enough to tell.
    write(file, std::string(1 << 20, 'x'));
    read = readKeptFile(file, 64);
    EXPECT_EQ(read.state, KeptFileState::read);
    EXPECT_EQ(read.bytes.size(), 65u);

    fs::remove(file);
    fs::create_directories(file);
    read = readKeptFile(file, 64);
    EXPECT_EQ(read.state, KeptFileState::unreadable);
    EXPECT_FALSE(read.error.empty());
}

}  // namespace

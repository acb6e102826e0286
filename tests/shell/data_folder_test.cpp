// The move of the data folder from its old name to "ostrel": once, nothing lost, and a start
// killed at any point leaves a whole folder.
#include "platform/shell/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrel::platform;
using ostrel::testing::TempFolder;

using Tree = std::map<std::string, std::string>;  // relative path → content

void WriteTree(const fs::path& root, const Tree& tree) {
    for (const auto& [name, content] : tree) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << content;
    }
}

Tree ReadTree(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        tree[fs::relative(entry.path(), root).string()] = content.str();
    }
    return tree;
}

const Tree kUserFiles = {
    {"config/config.ini", "[Setting]\nCurrentProfile=2\n"},
    {"config/default0.psf", std::string("\x01\x02\x00\x03", 4)},
    {"config/LanSetting.ini", "Language=CN\n"},
    {"MacroList.ini", "[Macro]\n"},
};

struct MoveTest : ::testing::Test {
    TempFolder location;
    fs::path Old() const { return location.Path() / kOldDataFolderName; }
    fs::path New() const { return location.Path() / kDataFolderName; }
};

TEST_F(MoveTest, OldFolderIsMovedOnceWithEverythingInIt) {
    WriteTree(Old(), kUserFiles);
    EXPECT_EQ(CurrentDataFolder(location.Path()), Old()) << "ostrelctl before the move";

    const DataFolderMove moved = MoveOldDataFolder(location.Path());
    EXPECT_EQ(moved.folder, New());
    EXPECT_FALSE(moved.failed);
    EXPECT_NE(moved.message.find("moved"), std::string::npos) << moved.message;
    EXPECT_FALSE(fs::exists(Old()));
    EXPECT_EQ(ReadTree(New()), kUserFiles);
    EXPECT_EQ(CurrentDataFolder(location.Path()), New());

    // A later old folder (an older program run again) is not merged over the user's files.
    WriteTree(Old(), {{"config/config.ini", "stale"}});
    const DataFolderMove again = MoveOldDataFolder(location.Path());
    EXPECT_EQ(again.folder, New());
    EXPECT_TRUE(again.message.empty());
    EXPECT_EQ(ReadTree(New()), kUserFiles);
    EXPECT_TRUE(fs::exists(Old()));
}

TEST_F(MoveTest, NoOldFolderIsNothingToMove) {
    const DataFolderMove moved = MoveOldDataFolder(location.Path());
    EXPECT_EQ(moved.folder, New());
    EXPECT_TRUE(moved.message.empty());
    EXPECT_FALSE(fs::exists(Old()));
}

// Where the rename is refused the folder is copied; a copy that a killed start left half done
// is thrown away and the old folder, still whole, is copied again.
TEST_F(MoveTest, RefusedRenameCopiesAndAKilledCopyIsRedone) {
    WriteTree(Old(), kUserFiles);
    WriteTree(location.Path() / ".ostrel.moving", {{"config/config.ini", "half"}});
    auto refuseOld = [&](const fs::path& from, const fs::path& to, std::error_code& error) {
        if (from == Old()) {
            error = std::make_error_code(std::errc::cross_device_link);
            return;
        }
        fs::rename(from, to, error);
    };
    EXPECT_EQ(CurrentDataFolder(location.Path()), Old()) << "a half copy is not the folder";

    const DataFolderMove moved = MoveOldDataFolder(location.Path(), refuseOld);
    EXPECT_EQ(moved.folder, New());
    EXPECT_FALSE(moved.failed);
    EXPECT_NE(moved.message.find("copied"), std::string::npos) << moved.message;
    EXPECT_EQ(ReadTree(New()), kUserFiles);
    EXPECT_FALSE(fs::exists(Old()));
    EXPECT_FALSE(fs::exists(location.Path() / ".ostrel.moving"));
}

// Killed after the copy took the new name but before the old folder went: both are whole, and
// the new one is used.
TEST_F(MoveTest, KilledAfterTheCopyLeavesTwoWholeFolders) {
    WriteTree(Old(), kUserFiles);
    WriteTree(New(), kUserFiles);
    const DataFolderMove moved = MoveOldDataFolder(location.Path());
    EXPECT_EQ(moved.folder, New());
    EXPECT_EQ(ReadTree(New()), kUserFiles);
    EXPECT_EQ(ReadTree(Old()), kUserFiles);
}

TEST_F(MoveTest, FolderThatCannotBeMovedStaysInUseWithANote) {
    WriteTree(Old(), kUserFiles);
    // A pipe cannot be copied, and the rename is refused: nothing moves.
    ASSERT_EQ(::mkfifo((Old() / "pipe").c_str(), 0600), 0);
    auto refuse = [](const fs::path&, const fs::path&, std::error_code& error) {
        error = std::make_error_code(std::errc::cross_device_link);
    };
    const DataFolderMove moved = MoveOldDataFolder(location.Path(), refuse);
    EXPECT_TRUE(moved.failed);
    EXPECT_EQ(moved.folder, Old());
    EXPECT_NE(moved.message.find("could not move"), std::string::npos) << moved.message;
    EXPECT_FALSE(fs::exists(New()));
    EXPECT_FALSE(fs::exists(location.Path() / ".ostrel.moving"));
    Tree left = ReadTree(Old());
    ASSERT_EQ(left.count(kDataFolderNoteName), 1u);
    EXPECT_NE(left[kDataFolderNoteName].find(New().string()), std::string::npos);
    left.erase(kDataFolderNoteName);
    EXPECT_EQ(left, kUserFiles);
}

}  // namespace

#include "presets/backup_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class BackupStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("vantrel-store-" + std::string(info->name()) + "-" +
                                            std::to_string(std::random_device{}()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    static void Touch(const fs::path& file, const std::string& text = "") {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::set<std::string> FilesIn(const fs::path& folder) {
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.insert(Utf8FromPath(entry.path().filename()));
        return files;
    }

    fs::path root;
};

TEST_F(BackupStoreTest, FolderBelowTheProgramOrElseBelowTheUsersData) {
    const fs::path program = root / "program";
    const fs::path data = root / "data";
    fs::create_directories(program / "Mode");
    Touch(program / "Mode" / "mod.dat", "anything\r\n");
    BackupStore store = PrepareBackupStore(program, data);
    EXPECT_EQ(store.folder, program / "Mode" / "DSP MODE");
    EXPECT_FALSE(store.usesFallback);
    EXPECT_TRUE(fs::is_directory(store.folder));
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(FilesIn(store.folder), std::set<std::string>{});  // the write probe is gone

    // A file where the mode folder should be: the program's folder cannot hold backups.
    const fs::path installed = root / "installed";
    fs::create_directories(installed);
    Touch(installed / "Mode");
    store = PrepareBackupStore(installed, data);
    EXPECT_EQ(store.folder, data / "Mode" / "DSP MODE");
    EXPECT_TRUE(store.usesFallback);
    EXPECT_TRUE(fs::is_directory(store.folder));

    Touch(root / "blocked");
    store = PrepareBackupStore(installed, root / "blocked");
    EXPECT_TRUE(store.folder.empty());
}

TEST_F(BackupStoreTest, ListsMatchingFilesByNameAndShowsTheirBackupNames) {
    for (const char* file : {"b.Nddt", "a.b.Nddt", "x.Nddt1", "notes.txt", "Live.nddt",
                             "~backup-1-2-3.part", "直播.Nddt"})
        Touch(root / PathFromUtf8(file));
    fs::create_directories(root / "folder.Nddt");
    const BackupListing listing = ListBackups(root);
    EXPECT_EQ(listing.names, (std::vector<std::string>{"a.b", "b", "x.Nddt1", "直播"}));
    EXPECT_EQ(listing.unlisted, 0);
    EXPECT_TRUE(ListBackups(root / "missing").names.empty());
}

TEST_F(BackupStoreTest, ListStopsAt201NamesInNameOrder) {
    for (int i = 0; i < 205; ++i) {
        char file[16];
        std::snprintf(file, sizeof file, "m%03d.Nddt", i);
        Touch(root / file);
    }
    const BackupListing listing = ListBackups(root);
    ASSERT_EQ(listing.names.size(), 201u);
    EXPECT_EQ(listing.names.front(), "m000");
    EXPECT_EQ(listing.names.back(), "m200");
    EXPECT_EQ(listing.unlisted, 4);
}

TEST_F(BackupStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
    const fs::path folder = root / "Mode" / "DSP MODE";
    fs::create_directories(folder);
    for (const char* name : {".", "..", "../up", "a/b", "..\\up", "a\\b", "C:up", "tab\there",
                             "line\nbreak", "del\x7f"}) {
        EXPECT_FALSE(IsValidBackupName(name)) << name;
        EXPECT_EQ(WriteBackup(folder, name, {"X"}), BackupFileResult::InvalidName) << name;
        std::vector<std::string> lines{"old"};
        EXPECT_EQ(ReadBackup(folder, name, lines), BackupFileResult::InvalidName) << name;
        EXPECT_TRUE(lines.empty());
    }
    // An empty name cannot be saved, and names no file to read.
    EXPECT_FALSE(IsValidBackupName(""));
    EXPECT_EQ(WriteBackup(folder, "", {"X"}), BackupFileResult::InvalidName);
    std::vector<std::string> lines{"old"};
    EXPECT_EQ(ReadBackup(folder, "", lines), BackupFileResult::NotFound);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(FilesIn(folder).empty());
    EXPECT_EQ(FilesIn(root / "Mode"), std::set<std::string>{"DSP MODE"});
    EXPECT_EQ(FilesIn(root), std::set<std::string>{"Mode"});
    for (const char* name : {"Live", "a.b", "..a", ".hidden", "直播 1", "x.Nddt1"})
        EXPECT_TRUE(IsValidBackupName(name)) << name;
}

TEST_F(BackupStoreTest, DeviceNamesOfWindowsAreRefusedOnEveryComputer) {
    for (const char* name : {"CON", "con", "Prn", "AUX", "nul", "NUL.txt", "com1", "COM9", "lpt1",
                             "LPT9.Nddt", "Aux.backup.2024", "CON ", "nul .x"}) {
        EXPECT_FALSE(IsValidBackupName(name)) << name;
        EXPECT_EQ(WriteBackup(root, name, {"X"}), BackupFileResult::InvalidName) << name;
        std::vector<std::string> lines;
        EXPECT_EQ(ReadBackup(root, name, lines), BackupFileResult::InvalidName) << name;
    }
    EXPECT_TRUE(FilesIn(root).empty());
    for (const char* name :
         {"CONSOLE", "icon", "COM", "COM0", "COM10", "LPT", "nul1", "xCON", "a.CON", "Com1Live"})
        EXPECT_TRUE(IsValidBackupName(name)) << name;
}

TEST_F(BackupStoreTest, OpeningTheStoreRemovesTemporaryFilesOlderThanAMinute) {
    const fs::path folder = root / "Mode" / "DSP MODE";
    fs::create_directories(folder);
    const auto now = fs::file_time_type::clock::now();
    const struct {
        const char* file;
        std::chrono::seconds age;
        bool kept;
    } cases[] = {
        {"~backup-1-2-3.part", std::chrono::seconds(120), false},
        {"~backup-4-5-6.part", std::chrono::seconds(3600 * 24), false},
        // Perhaps another editor's save in progress.
        {"~backup-7-8-9.part", std::chrono::seconds(5), true},
        // Not ours.
        {"old.part", std::chrono::seconds(120), true},
        {"~backup-1.Nddt", std::chrono::seconds(120), true},
        {"Live.Nddt", std::chrono::seconds(120), true},
    };
    for (const auto& c : cases) {
        Touch(folder / c.file);
        fs::last_write_time(folder / c.file, now - c.age);
    }
    ASSERT_EQ(PrepareBackupStore(root, {}).folder, folder);
    std::set<std::string> kept;
    for (const auto& c : cases)
        if (c.kept) kept.insert(c.file);
    EXPECT_EQ(FilesIn(folder), kept);
}

TEST_F(BackupStoreTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    ASSERT_EQ(WriteBackup(root, "Live", {"AA", "BB"}), BackupFileResult::Ok);
    ASSERT_EQ(WriteBackup(root, "Live", {"CC", "", "DD"}), BackupFileResult::Ok);
    EXPECT_EQ(Contents(root / "Live.Nddt"), "CC\r\n\r\nDD\r\n");
    EXPECT_EQ(FilesIn(root), std::set<std::string>{"Live.Nddt"});
    std::vector<std::string> lines;
    ASSERT_EQ(ReadBackup(root, "Live", lines), BackupFileResult::Ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"CC", "", "DD"}));
#if defined(_WIN32)
    // Windows folds case in file names: the same file.
    EXPECT_EQ(ReadBackup(root, "live", lines), BackupFileResult::Ok);
#else
    EXPECT_EQ(ReadBackup(root, "live", lines), BackupFileResult::NotFound);
#endif
}

TEST_F(BackupStoreTest, FailedSaveKeepsWhatWasThereAndCleansUp) {
    // The rename cannot replace a folder: the save fails after the temporary file is written.
    fs::create_directories(root / "Busy.Nddt");
    Touch(root / "Busy.Nddt" / "inside", "kept");
    EXPECT_EQ(WriteBackup(root, "Busy", {"AA"}), BackupFileResult::WriteFailed);
    EXPECT_EQ(FilesIn(root), std::set<std::string>{"Busy.Nddt"});
    EXPECT_EQ(Contents(root / "Busy.Nddt" / "inside"), "kept");
    EXPECT_EQ(WriteBackup(root / "missing", "Live", {"AA"}), BackupFileResult::WriteFailed);
    std::vector<std::string> lines;
    EXPECT_EQ(ReadBackup(root, "Busy", lines), BackupFileResult::NotFound);
}

TEST_F(BackupStoreTest, FileFarLargerThanABackupIsNotRead) {
    Touch(root / "big.Nddt", std::string(MaxBackupFileBytes + 1, 'A'));
    std::vector<std::string> lines;
    EXPECT_EQ(ReadBackup(root, "big", lines), BackupFileResult::TooLarge);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vantrel

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The backup files on disk: "<folder>/Mode/DSP MODE/<name>.Nddt", text lines ending in CR LF.
// Names are UTF-8.

inline constexpr std::string_view BackupExtension = ".Nddt";
// The list shows at most this many files; the rest stay on disk unlisted.
constexpr int MaxListedBackups = 201;

struct BackupStore {
    // Empty when neither folder could be made ready.
    std::filesystem::path folder;
    bool usesFallback = false;
};

// The backup folder below the program's folder, or below the fallback folder (the user's
// data folder) when the first cannot be created or written (an installed program). A
// "mod.dat" in the mode folder is read and ignored; missing folders are created. Temporary
// files of saves cut short ("~backup-*.part") older than a minute are removed.
BackupStore PrepareBackupStore(const std::filesystem::path& programFolder,
                               const std::filesystem::path& fallbackFolder);

// A name that would leave the backup folder or cannot be a file name: empty, "." or "..",
// a path separator, a drive colon, a control character, or a device name of Windows (CON,
// PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, in any case, with or without an extension), which
// is refused everywhere because backups move between computers.
bool IsValidBackupName(std::string_view name);

// True for the device names above.
bool IsWindowsDeviceName(std::string_view name);

struct BackupListing {
    std::vector<std::string> names;  // sorted by file name, at most MaxListedBackups
    int unlisted = 0;                // further matching files beyond the limit
};

// The files matching "*.Nddt*", by file name, shown by their backup names.
BackupListing ListBackups(const std::filesystem::path& folder);

enum class BackupFileResult { Ok, InvalidName, NotFound, WriteFailed, TooLarge };

// A backup is about 20 KiB; a file far beyond that is no backup.
constexpr std::uintmax_t MaxBackupFileBytes = 1 << 20;

// Writes the lines (CR LF after each) into a temporary file in the folder and renames it
// over "<name>.Nddt", so an interrupted save leaves the older copy whole.
BackupFileResult WriteBackup(const std::filesystem::path& folder, std::string_view name,
                             const std::vector<std::string>& lines);

// The lines of "<name>.Nddt", without their line ends. An empty name is a file not found.
BackupFileResult ReadBackup(const std::filesystem::path& folder, std::string_view name,
                            std::vector<std::string>& lines);

// A file's lines without their line ends (LF, or CR LF).
std::vector<std::string> SplitBackupLines(std::string_view bytes);

std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace vantrel

#include "presets/backup_store.h"

#include "presets/backup_file.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// Hands the file's data to the disk; the one place the store needs the platform.
bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

constexpr std::string_view ModeFolder = "Mode";
constexpr std::string_view BackupFolder = "DSP MODE";
constexpr std::string_view MarkerFile = "mod.dat";

constexpr std::string_view TemporaryPrefix = "~backup-";
constexpr std::string_view TemporarySuffix = ".part";
// Younger ones may belong to a save of another editor that is still running.
constexpr auto StaleTemporaryAge = std::chrono::minutes(1);

// A name of our own that never matches "*.Nddt*", so a file left by a crash is not listed.
fs::path TemporaryFileIn(const fs::path& folder) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return folder /
           (std::string(TemporaryPrefix) + std::to_string(seed) + "-" + std::to_string(now) + "-" +
            std::to_string(counter++) + std::string(TemporarySuffix));
}

bool CanWriteIn(const fs::path& folder) {
    const fs::path probe = TemporaryFileIn(folder);
    bool written = false;
    {
        std::ofstream out(probe, std::ios::binary);
        written = out.good();
    }
    std::error_code error;
    fs::remove(probe, error);
    return written;
}

// The temporary files of saves cut short (the program killed, the power lost).
void RemoveStaleTemporaryFiles(const fs::path& folder) {
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = Utf8FromPath(it->path().filename());
        if (!file.starts_with(TemporaryPrefix) || !file.ends_with(TemporarySuffix)) continue;
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const auto written = fs::last_write_time(it->path(), fileError);
        if (!fileError && now - written > StaleTemporaryAge) fs::remove(it->path(), fileError);
    }
}

bool PrepareUnder(const fs::path& base) {
    if (base.empty()) return false;
    const fs::path mode = base / PathFromUtf8(ModeFolder);
    std::error_code error;
    if (fs::exists(mode / PathFromUtf8(MarkerFile), error)) {
        // The marker only has to be readable; what it says does not matter.
        std::ifstream marker(mode / PathFromUtf8(MarkerFile));
        std::string first;
        std::getline(marker, first);
    }
    const fs::path backups = mode / PathFromUtf8(BackupFolder);
    fs::create_directories(backups, error);
    if (!fs::is_directory(backups, error) || !CanWriteIn(backups)) return false;
    RemoveStaleTemporaryFiles(backups);
    return true;
}

fs::path BackupFile(const fs::path& folder, std::string_view name) {
    return folder / PathFromUtf8(std::string(name) + std::string(BackupExtension));
}

}  // namespace

fs::path PathFromUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

BackupStore PrepareBackupStore(const fs::path& programFolder, const fs::path& fallbackFolder) {
    const fs::path tail = PathFromUtf8(ModeFolder) / PathFromUtf8(BackupFolder);
    if (PrepareUnder(programFolder)) return {programFolder / tail, false};
    if (PrepareUnder(fallbackFolder)) return {fallbackFolder / tail, true};
    return {};
}

bool IsWindowsDeviceName(std::string_view name) {
    // Windows reads "nul.Nddt" and "Com1 .x" as the device too: only the part before the first
    // dot counts, without the blanks at its end.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper(stem);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

bool IsValidBackupName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (IsWindowsDeviceName(name)) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    });
}

BackupListing ListBackups(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string file = Utf8FromPath(it->path().filename());
        // "*.Nddt*": the extension anywhere in the name, followed by anything.
        if (file.find(BackupExtension) != std::string::npos) files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end());
    BackupListing listing;
    const std::size_t shown = std::min<std::size_t>(files.size(), MaxListedBackups);
    listing.unlisted = static_cast<int>(files.size() - shown);
    for (std::size_t i = 0; i < shown; ++i) listing.names.push_back(BackupNameOfFile(files[i]));
    return listing;
}

BackupFileResult WriteBackup(const fs::path& folder, std::string_view name,
                             const std::vector<std::string>& lines) {
    if (!IsValidBackupName(name)) return BackupFileResult::InvalidName;
    if (folder.empty()) return BackupFileResult::WriteFailed;
    const fs::path temporary = TemporaryFileIn(folder);
    bool written = false;
    if (std::FILE* out = std::fopen(temporary.string().c_str(), "wb")) {
        written = true;
        for (const std::string& line : lines) {
            written = written && std::fwrite(line.data(), 1, line.size(), out) == line.size() &&
                      std::fwrite("\r\n", 1, 2, out) == 2;
        }
        // On disk before the rename, so a power cut leaves the old copy or the new one whole.
        written = written && std::fflush(out) == 0 && SyncToDisk(out);
        written = std::fclose(out) == 0 && written;
    }
    std::error_code error;
    if (written) fs::rename(temporary, BackupFile(folder, name), error);
    if (!written || error) {
        fs::remove(temporary, error);
        return BackupFileResult::WriteFailed;
    }
    return BackupFileResult::Ok;
}

BackupFileResult ReadBackup(const fs::path& folder, std::string_view name,
                            std::vector<std::string>& lines) {
    lines.clear();
    // No name names no file.
    if (name.empty()) return BackupFileResult::NotFound;
    if (!IsValidBackupName(name)) return BackupFileResult::InvalidName;
    const fs::path file = BackupFile(folder, name);
    std::error_code error;
    if (folder.empty() || !fs::is_regular_file(file, error)) return BackupFileResult::NotFound;
    if (fs::file_size(file, error) > MaxBackupFileBytes) return BackupFileResult::TooLarge;
    std::ifstream in(file, std::ios::binary);
    if (!in) return BackupFileResult::NotFound;
    // The read stops past the limit too, for a file that grows after its size was taken.
    std::string bytes(MaxBackupFileBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    if (bytes.size() > MaxBackupFileBytes) return BackupFileResult::TooLarge;
    lines = SplitBackupLines(bytes);
    return BackupFileResult::Ok;
}

std::vector<std::string> SplitBackupLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace vantrel

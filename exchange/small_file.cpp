#include "exchange/small_file.h"

#include <filesystem>
#include <fstream>

#include "presets/backup_store.h"

namespace vantrel {

namespace fs = std::filesystem;

SmallFile ReadSmallFile(std::string_view utf8Path, std::uintmax_t limit,
                        std::string_view shownName) {
    SmallFile out;
    const std::string name(shownName);
    const fs::path path = PathFromUtf8(utf8Path);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        out.fault = SmallFileFault::Missing;
        out.message = name + " cannot be read: no such file";
        return out;
    }
    // Checked before opening: opening a pipe for reading waits for a writer.
    if (!fs::is_regular_file(status)) {
        out.fault = SmallFileFault::NotRegular;
        out.message = name + " is not a regular file (" +
                      (fs::is_directory(status) ? "a folder" : "a device or a pipe") +
                      "); nothing was read";
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.fault = SmallFileFault::Unreadable;
        out.message = name + " cannot be read";
        return out;
    }
    constexpr std::size_t Chunk = std::size_t{64} * 1024;
    char buffer[Chunk];
    while (in) {
        in.read(buffer, Chunk);
        out.bytes.append(buffer, std::size_t(in.gcount()));
        if (out.bytes.size() > limit) {
            out.bytes.clear();
            out.fault = SmallFileFault::TooLarge;
            out.message = name + " is too large for this kind of file (more than " +
                          std::to_string(limit / 1024) + " KiB); nothing was read";
            return out;
        }
    }
    if (in.bad()) {
        out.bytes.clear();
        out.fault = SmallFileFault::Unreadable;
        out.message = name + " cannot be read";
    }
    return out;
}

}  // namespace vantrel

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/param_address.h"
#include "params/parameter_model.h"

namespace vantrel {

// The line key K and the header mask M of the backup files. They are a setting, not a
// constant of the code: the window reads them from "backup/lineKey" (16 hex digits) and
// "backup/headerMask" (0..255) and falls back to DefaultBackupKey. Writing and reading must
// use the same values, or the files of one editor do not open in the other.
struct BackupKey {
    std::array<std::uint8_t, 8> line{};
    std::uint8_t headerMask = 0;
};

inline constexpr BackupKey DefaultBackupKey{{0x3C, 0xA5, 0x5E, 0x17, 0xC9, 0x62, 0x8B, 0xF0}, 0x6D};

// "3CA55E17C9628BF0" (either case) gives the eight key bytes; anything else gives nothing.
std::optional<std::array<std::uint8_t, 8>> ParseLineKey(std::string_view hex);
// "109" or "0x6D" gives the mask; a number outside 0..255 or any other text gives nothing.
std::optional<std::uint8_t> ParseHeaderMask(std::string_view text);

// The model code that a file must carry to be accepted.
constexpr int BackupModelCode = 185;
constexpr int BackupDataLines = 513;
// Two header lines, the data lines, the line total and the checksum.
constexpr int BackupLineCount = BackupDataLines + 4;

// The last word of a block that a backup carries: one past the block's words, and for
// Music both scenes (52 words apart in the image).
constexpr int LastBackupWord(int block) {
    return block == Music ? ParamCount(Music) + MusicSceneOffset : ParamCount(block);
}

// p[i] XOR K[i mod 8] as two upper-case hex digits per byte; the key restarts on each line.
std::string ScrambleLine(std::string_view plain, const BackupKey& key);
// Pairs of hex digits (either case) XOR K; a single character left at the end is ignored.
// A pair that is not hexadecimal gives nothing.
std::optional<std::string> UnscrambleLine(std::string_view scrambled, const BackupKey& key);

// (256 - S mod 256) mod 256 over the values of the data lines.
int BackupChecksum(long long sum);

// The 517 plain lines of a backup of blocks 0..8 of the image (the System block is not saved).
std::vector<std::string> BuildBackupLines(const ParameterModel& model, const BackupKey& key);

enum class BackupReadStatus {
    Ok,
    WrongModel,         // the model tag is not BackupModelCode
    LineTotalMismatch,  // a line was added or lost
    ChecksumMismatch,   // a value was changed
    Unreadable,         // not hexadecimal, too few lines, or a header line without its number
    BadDataLine,  // a data or trailer line without two numbers, or an address outside the image
    WordsOutOfPlace,  // an address the file does not write there: moved, repeated or missing
};

struct BackupWord {
    ParamAddress address;
    ParamWord value;
};

struct BackupContents {
    BackupReadStatus status = BackupReadStatus::Unreadable;
    // The words to store; empty unless status is Ok.
    std::vector<BackupWord> words;
    // True once the header has been accepted: the log is then replaced by `log`.
    bool logReplaced = false;
    // Decoded data lines "A V" (decimal), as far as the reader got.
    std::vector<std::string> log;
    // The line (from 0) that stopped an Unreadable or BadDataLine read, else -1.
    int badLine = -1;
};

// Unscrambles and checks the lines of a file. Nothing is stored here: the caller stores the
// words only when status is Ok, so a rejected file leaves the image as it was.
BackupContents ReadBackupLines(const std::vector<std::string>& scrambled, const BackupKey& key);

// Stores the words of an accepted file into the image.
void StoreBackupWords(const std::vector<BackupWord>& words, ParameterModel& model);

// Reads the lines and, only when they are accepted, stores their words into the image.
BackupContents ReadBackupIntoImage(const std::vector<std::string>& scrambled, const BackupKey& key,
                                   ParameterModel& model);

// The backup name shown for a file name: cut at the first dot that has exactly four
// characters after it; "Live.Nddt" gives "Live", "x.Nddt1" stays whole.
std::string BackupNameOfFile(std::string_view fileName);

}  // namespace vantrel

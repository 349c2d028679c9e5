#pragma once

#include <functional>
#include <string>
#include <vector>

#include "presets/backup_file.h"

namespace vantrel::testing {

// One way a backup file can be spoilt: on its plain lines, or on its stored (scrambled)
// lines, and what the reader must make of it.
struct DamageCase {
    const char* what;
    std::function<void(std::vector<std::string>& plain)> onPlain;
    std::function<void(std::vector<std::string>& stored)> onStored;
    BackupReadStatus status;
    const char* prompt;  // the Chinese text the operator sees
};

inline std::string PlainData(int line, long long address, long long value) {
    return std::to_string(line ^ address) + " " + std::to_string(value ^ line);
}

// Adds delta to the value of a plain data line.
inline void BumpValue(std::vector<std::string>& plain, int line, long long delta) {
    const std::string& text = plain[line];
    const std::size_t blank = text.find(' ');
    const long long address = std::stoll(text.substr(0, blank)) ^ line;
    const long long value = std::stoll(text.substr(blank + 1)) ^ line;
    plain[line] = PlainData(line, address, value + delta);
}

// The address and the value of a plain data line.
inline std::pair<long long, long long> DataOf(const std::vector<std::string>& plain, int line) {
    const std::string& text = plain[line];
    const std::size_t blank = text.find(' ');
    return {std::stoll(text.substr(0, blank)) ^ line, std::stoll(text.substr(blank + 1)) ^ line};
}

// Moves the value of a data line onto another address; the checksum still holds.
inline void MoveAddress(std::vector<std::string>& plain, int line, long long address) {
    plain[line] = PlainData(line, address, DataOf(plain, line).second);
}

inline std::vector<DamageCase> DamageCases() {
    using S = std::vector<std::string>;
    const char* corrupted = "数据文件损坏!";
    const char* format = "文件格式错误!";
    return {
        // The sum moves by 3, not by a multiple of 256.
        {"changed value", [](S& p) { BumpValue(p, 7, 3); }, nullptr,
         BackupReadStatus::ChecksumMismatch, corrupted},
        {"deleted data line", [](S& p) { p.erase(p.begin() + 40); }, nullptr,
         BackupReadStatus::LineTotalMismatch, corrupted},
        {"other model code",
         [](S& p) { p[0] = "Q8 " + std::to_string(186 ^ DefaultBackupKey.headerMask); }, nullptr,
         BackupReadStatus::WrongModel, format},
        {"too few lines", [](S& p) { p.resize(3); }, nullptr, BackupReadStatus::Unreadable, format},
        {"header without its number", [](S& p) { p[0] = "Q8"; }, nullptr,
         BackupReadStatus::Unreadable, format},
        {"second header not a number", [](S& p) { p[1] = "Tovik x1"; }, nullptr,
         BackupReadStatus::Unreadable, format},
        {"not hexadecimal", nullptr, [](S& s) { s[60][0] = 'G'; }, BackupReadStatus::Unreadable,
         format},
        {"line total without number", [](S& p) { p[515] = "Intoal:"; }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"checksum not a number", [](S& p) { p[516] = "CCCCK: 1e3"; }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"data line with one field", [](S& p) { p[20] = "22"; }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"data field not a number", [](S& p) { p[20] = "22 +5"; }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"address in the System block", [](S& p) { p[9] = PlainData(9, 0x0907, 1); }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"address beyond the image block", [](S& p) { p[9] = PlainData(9, 0x0071, 1); }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"negative address", [](S& p) { p[9] = "-3 8"; }, nullptr, BackupReadStatus::BadDataLine,
         corrupted},
        {"value beyond a word", [](S& p) { p[9] = PlainData(9, 7, 1LL << 40); }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"value just past 16 bits", [](S& p) { p[9] = PlainData(9, 7, 65536); }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        {"negative value", [](S& p) { p[9] = PlainData(9, 7, -1); }, nullptr,
         BackupReadStatus::BadDataLine, corrupted},
        // One hex digit flipped in a stored address: the value lands on the next word.
        {"address moved onto another word", [](S& p) { MoveAddress(p, 9, 8); }, nullptr,
         BackupReadStatus::WordsOutOfPlace, corrupted},
        {"word written twice", [](S& p) { MoveAddress(p, 10, DataOf(p, 9).first); }, nullptr,
         BackupReadStatus::WordsOutOfPlace, corrupted},
        {"two words swapped",
         [](S& p) {
             const auto a = DataOf(p, 20), b = DataOf(p, 21);
             p[20] = PlainData(20, b.first, b.second);
             p[21] = PlainData(21, a.first, a.second);
         },
         nullptr, BackupReadStatus::WordsOutOfPlace, corrupted},
        {"last word dropped and the total mended",
         [](S& p) {
             const long long dropped = DataOf(p, 514).second;
             const long long check = std::stoll(p[516].substr(7));
             p.erase(p.begin() + 514);
             p[514] = "Intoal: 514";
             p[515] = "CCCCK: " + std::to_string((check + dropped) % 256);
         },
         nullptr, BackupReadStatus::WordsOutOfPlace, corrupted},
        {"a word of the MIC block written in the Music block's place",
         [](S& p) { MoveAddress(p, 108, 0x0100); }, nullptr, BackupReadStatus::WordsOutOfPlace,
         corrupted},
        {"line total at the top of the numbers",
         [](S& p) { p[515] = "Intoal: 9223372036854775807"; }, nullptr,
         BackupReadStatus::LineTotalMismatch, corrupted},
    };
}

}  // namespace vantrel::testing

#include "presets/backup_file.h"

#include <charconv>
#include <limits>

namespace vantrel {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<long long> ParseNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The blank-separated fields of a line; runs of blanks count as one.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::optional<long long> SecondField(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 2) return std::nullopt;
    return ParseNumber(fields[1]);
}

// What the unit's 16-bit words can hold; an upload sends nothing else.
constexpr bool FitsWord(long long value) {
    return value >= 0 && value <= 0xFFFF;
}

// Blocks 0..8 and the 113 words of an image block; the System block is never restored.
constexpr bool IsBackupAddress(long long address) {
    return address >= 0 && address / 256 < AudioBlockCount && address % 256 < ImageWordsPerBlock;
}

}  // namespace

std::optional<std::array<std::uint8_t, 8>> ParseLineKey(std::string_view hex) {
    std::array<std::uint8_t, 8> key{};
    if (hex.size() != 2 * key.size()) return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return key;
}

std::optional<std::uint8_t> ParseHeaderMask(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || ptr != end || value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::string ScrambleLine(std::string_view plain, const BackupKey& key) {
    std::string out;
    out.reserve(2 * plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(plain[i]) ^ key.line[i % key.line.size()];
        out += HexDigits[byte >> 4];
        out += HexDigits[byte & 0x0F];
    }
    return out;
}

std::optional<std::string> UnscrambleLine(std::string_view scrambled, const BackupKey& key) {
    std::string out;
    out.reserve(scrambled.size() / 2);
    for (std::size_t pair = 0; 2 * pair + 1 < scrambled.size(); ++pair) {
        const int high = HexValue(scrambled[2 * pair]);
        const int low = HexValue(scrambled[2 * pair + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>((high * 16 + low) ^ key.line[pair % key.line.size()]);
    }
    return out;
}

int BackupChecksum(long long sum) {
    const long long rest = ((sum % 256) + 256) % 256;  // values are words, but stay safe
    return static_cast<int>((256 - rest) % 256);
}

std::vector<std::string> BuildBackupLines(const ParameterModel& model, const BackupKey& key) {
    std::vector<std::string> lines;
    lines.reserve(BackupLineCount);
    lines.push_back("Q8 " + std::to_string(BackupModelCode ^ key.headerMask));
    lines.push_back("Tovik " + std::to_string(1 ^ key.headerMask));
    // The line number doubles as the scrambling term of both fields.
    long long line = 1;
    long long sum = 0;
    for (int block = 0; block < AudioBlockCount; ++block) {
        for (int word = 0; word <= LastBackupWord(block); ++word) {
            ++line;
            const ParamWord value = model.Image(block, word);
            lines.push_back(std::to_string(line ^ (block * 256 + word)) + " " +
                            std::to_string(value ^ line));
            sum += value;
        }
    }
    ++line;
    lines.push_back("Intoal: " + std::to_string(line));
    lines.push_back("CCCCK: " + std::to_string(BackupChecksum(sum)));
    return lines;
}

BackupContents ReadBackupLines(const std::vector<std::string>& scrambled, const BackupKey& key) {
    BackupContents result;
    std::vector<std::string> lines;
    lines.reserve(scrambled.size());
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        std::optional<std::string> plain = UnscrambleLine(scrambled[i], key);
        if (!plain) {
            result.badLine = static_cast<int>(i);
            return result;
        }
        lines.push_back(std::move(*plain));
    }
    // Two header lines and the two trailer lines at least.
    const int count = static_cast<int>(lines.size());
    if (count < 4) return result;
    const std::optional<long long> model = SecondField(lines[0]);
    if (!model || !SecondField(lines[1])) {
        result.badLine = model ? 1 : 0;
        return result;
    }
    if ((*model ^ key.headerMask) != BackupModelCode) {
        result.status = BackupReadStatus::WrongModel;
        return result;
    }

    result.logReplaced = true;
    result.status = BackupReadStatus::BadDataLine;
    const std::optional<long long> total = SecondField(lines[count - 2]);
    const std::optional<long long> checksum = SecondField(lines[count - 1]);
    if (!total || !checksum) {
        result.badLine = total ? count - 1 : count - 2;
        return result;
    }
    if (*total != count - 2) {  // compared without arithmetic on the file's number
        result.status = BackupReadStatus::LineTotalMismatch;
        return result;
    }

    std::vector<BackupWord> words;
    words.reserve(count - 4);
    long long sum = 0;
    // A file writes every word once, block by block in word order: a digit changed in an
    // address moves a value onto another word while the checksum, over the values, holds.
    int expectedBlock = 0, expectedWord = 0;
    for (int line = 2; line <= count - 3; ++line) {
        const std::vector<std::string_view> fields = Fields(lines[line]);
        const std::optional<long long> first =
            fields.size() >= 2 ? ParseNumber(fields[0]) : std::nullopt;
        const std::optional<long long> second =
            fields.size() >= 2 ? ParseNumber(fields[1]) : std::nullopt;
        if (!first || !second) {
            result.badLine = line;
            return result;
        }
        const long long address = *first ^ line;
        const long long value = *second ^ line;
        result.log.push_back(std::to_string(address) + " " + std::to_string(value));
        if (!IsBackupAddress(address) || !FitsWord(value)) {
            result.badLine = line;
            return result;
        }
        if (expectedBlock >= AudioBlockCount || address != expectedBlock * 256 + expectedWord) {
            result.status = BackupReadStatus::WordsOutOfPlace;
            result.badLine = line;
            return result;
        }
        if (++expectedWord > LastBackupWord(expectedBlock)) ++expectedBlock, expectedWord = 0;
        words.push_back({static_cast<ParamAddress>(address), static_cast<ParamWord>(value)});
        sum += value;
    }
    if (words.size() != std::size_t(BackupDataLines)) {
        result.status = BackupReadStatus::WordsOutOfPlace;
        return result;
    }
    if (*checksum != BackupChecksum(sum)) {
        result.status = BackupReadStatus::ChecksumMismatch;
        return result;
    }
    result.status = BackupReadStatus::Ok;
    result.words = std::move(words);
    return result;
}

void StoreBackupWords(const std::vector<BackupWord>& words, ParameterModel& model) {
    for (const BackupWord& word : words)
        model.SetImage(BlockOf(word.address), IndexOf(word.address), word.value);
}

BackupContents ReadBackupIntoImage(const std::vector<std::string>& scrambled, const BackupKey& key,
                                   ParameterModel& model) {
    BackupContents contents = ReadBackupLines(scrambled, key);
    if (contents.status == BackupReadStatus::Ok) StoreBackupWords(contents.words, model);
    return contents;
}

std::string BackupNameOfFile(std::string_view fileName) {
    // Counted in characters, not bytes, so a name in Chinese is cut like one in English.
    for (std::size_t dot = fileName.find('.'); dot != std::string_view::npos;
         dot = fileName.find('.', dot + 1)) {
        int characters = 0;
        for (std::size_t i = dot + 1; i < fileName.size(); ++i)
            if ((static_cast<unsigned char>(fileName[i]) & 0xC0) != 0x80) ++characters;
        if (characters == 4) return std::string(fileName.substr(0, dot));
        if (characters < 4) break;
    }
    return std::string(fileName);
}

}  // namespace vantrel

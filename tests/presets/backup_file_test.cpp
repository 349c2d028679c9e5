#include "presets/backup_file.h"

#include <gtest/gtest.h>

#include "tests/presets/backup_damage_cases.h"

namespace vantrel {
namespace {

// Different values in every word of every block, the System block and the unsaved words
// after E(b) included, so a word written or restored at the wrong place shows.
void FillImage(ParameterModel& model, int seed) {
    for (int b = 0; b < BlockCount; ++b)
        for (int w = 0; w < ImageWordsPerBlock; ++w)
            model.SetImage(b, w, (seed + b * 131 + w * 7) % 1000);
}

std::vector<std::string> Scrambled(const std::vector<std::string>& plain) {
    std::vector<std::string> stored;
    for (const std::string& line : plain) stored.push_back(ScrambleLine(line, DefaultBackupKey));
    return stored;
}

std::string FirstField(const std::string& line) {
    return line.substr(0, line.find(' '));
}

TEST(BackupFileTest, LinesCarryTheWordsInTransferOrder) {
    ParameterModel model;
    model.SetImage(Music, 0, 1);
    const std::vector<std::string> lines = BuildBackupLines(model, DefaultBackupKey);
    ASSERT_EQ(lines.size(), 517u);
    EXPECT_EQ(lines[0], "Q8 " + std::to_string(185 ^ DefaultBackupKey.headerMask));
    EXPECT_EQ(lines[1], "Tovik " + std::to_string(1 ^ DefaultBackupKey.headerMask));
    EXPECT_EQ(lines[2], "2 3");
    EXPECT_EQ(FirstField(lines[108]), std::to_string(108 ^ 106));  // Music word 106, both scenes
    EXPECT_EQ(FirstField(lines[109]), "365");                      // MicA word 0
    EXPECT_EQ(FirstField(lines[514]), "2615");                     // Sur word 53
    EXPECT_EQ(lines[515], "Intoal: 515");
    EXPECT_EQ(lines[516], "CCCCK: 255");
}

TEST(BackupFileTest, ChecksumMakesTheSumAMultipleOf256) {
    const struct {
        int music0, music1;
        const char* last;
    } cases[] = {{0, 0, "CCCCK: 0"},   {200, 56, "CCCCK: 0"},  {256, 256, "CCCCK: 0"},
                 {1, 0, "CCCCK: 255"}, {255, 2, "CCCCK: 255"}, {100, 0, "CCCCK: 156"}};
    for (const auto& c : cases) {
        ParameterModel model;
        model.SetImage(Music, 0, c.music0);
        model.SetImage(Music, 1, c.music1);
        EXPECT_EQ(BuildBackupLines(model, DefaultBackupKey).back(), c.last) << c.music0;
    }
}

TEST(BackupFileTest, RoundTripRestoresBlocksZeroToEightOnly) {
    ParameterModel saved;
    FillImage(saved, 3);
    const BackupContents contents =
        ReadBackupLines(Scrambled(BuildBackupLines(saved, DefaultBackupKey)), DefaultBackupKey);
    ASSERT_EQ(contents.status, BackupReadStatus::Ok);
    ASSERT_EQ(contents.words.size(), 513u);
    EXPECT_EQ(contents.log.size(), 513u);
    EXPECT_EQ(contents.log.front(), "0 " + std::to_string(saved.Image(Music, 0)));

    ParameterModel restored;
    ParameterModel before;
    FillImage(restored, 500);
    FillImage(before, 500);
    StoreBackupWords(contents.words, restored);
    for (int b = 0; b < BlockCount; ++b)
        for (int w = 0; w < ImageWordsPerBlock; ++w) {
            const bool carried = b < AudioBlockCount && w <= LastBackupWord(b);
            EXPECT_EQ(restored.Image(b, w), (carried ? saved : before).Image(b, w))
                << "block " << b << " word " << w;
        }
}

TEST(BackupFileTest, ScramblingIsHexOfTheLineXorTheKeyRestartingEachLine) {
    BackupKey key;
    key.line = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFF};
    EXPECT_EQ(ScrambleLine("", key), "");
    // '0' is 0x30; the ninth byte uses K[0] again.
    EXPECT_EQ(ScrambleLine("000000000", key), "31323334353637CF31");
    EXPECT_EQ(UnscrambleLine("31323334353637cf31", key), "000000000");
    EXPECT_EQ(UnscrambleLine("3132F", key), "00");  // a lone last character is ignored
    EXPECT_EQ(UnscrambleLine("31G2", key), std::nullopt);
    EXPECT_EQ(UnscrambleLine("", key), "");
}

// Lines of a file written with the default key and mask, image word (37 b + 3 w) mod 700. A
// change of either default would refuse every file saved so far.
TEST(BackupFileTest, StoredLinesOfTheDefaultKeyDecodeToTheirKnownWords) {
    const struct {
        int line;
        const char* stored;
        const char* plain;
    } cases[] = {
        {0, "6D9D7E25F850", "Q8 212"},                   // 185 XOR mask 0x6D
        {1, "68CA287EA242BAC004", "Tovik 108"},          // 1 XOR mask
        {2, "0E856C", "2 2"},                            // Music word 0 = 0
        {3, "0E856E", "2 0"},                            // Music word 1 = 3
        {108, "0A856D24F1", "6 338"},                    // Music word 106 = 318
        {109, "0F936B37FE50", "365 72"},                 // MicA word 0 = 37
        {514, "0E936F22E95BBDC5", "2615 965"},           // Sur word 53 = 455
        {515, "75CB2A78A80EB1D009946B", "Intoal: 515"},  // line total
        {516, "7FE61D548258ABC10E95", "CCCCK: 120"},     // checksum
    };
    ParameterModel model;
    for (int b = 0; b < BlockCount; ++b)
        for (int w = 0; w < ImageWordsPerBlock; ++w) model.SetImage(b, w, (37 * b + 3 * w) % 700);
    const std::vector<std::string> written = Scrambled(BuildBackupLines(model, DefaultBackupKey));
    ASSERT_EQ(written.size(), 517u);
    for (const auto& c : cases) {
        EXPECT_EQ(UnscrambleLine(c.stored, DefaultBackupKey), std::optional<std::string>(c.plain))
            << c.line;
        EXPECT_EQ(written[c.line], c.stored) << c.line;
    }

    // The whole file reads back to the known words.
    ParameterModel restored;
    const BackupContents contents = ReadBackupIntoImage(written, DefaultBackupKey, restored);
    ASSERT_EQ(contents.status, BackupReadStatus::Ok);
    EXPECT_EQ(restored.Image(Music, 106), 318);
    EXPECT_EQ(restored.Image(MicA, 0), 37);
    EXPECT_EQ(restored.Image(Sur, 53), 455);
    EXPECT_EQ(restored.Image(System, 0), 0);
}

TEST(BackupFileTest, AFileWrittenWithOneKeyDoesNotOpenWithAnother) {
    ParameterModel model;
    FillImage(model, 1);
    BackupKey other = DefaultBackupKey;
    other.headerMask ^= 0x01;
    const std::vector<std::string> plain = BuildBackupLines(model, DefaultBackupKey);
    std::vector<std::string> stored;
    for (const std::string& line : plain) stored.push_back(ScrambleLine(line, other));
    EXPECT_EQ(ReadBackupLines(stored, other).status, BackupReadStatus::WrongModel);
    other = DefaultBackupKey;
    other.line[2] ^= 0x10;
    EXPECT_NE(ReadBackupLines(Scrambled(plain), other).status, BackupReadStatus::Ok);
}

TEST(BackupFileTest, DamagedFilesAreRejectedAndGiveNoWords) {
    ParameterModel model;
    FillImage(model, 9);
    const std::vector<std::string> good = BuildBackupLines(model, DefaultBackupKey);
    for (const testing::DamageCase& c : testing::DamageCases()) {
        std::vector<std::string> plain = good;
        if (c.onPlain) c.onPlain(plain);
        std::vector<std::string> stored = Scrambled(plain);
        if (c.onStored) c.onStored(stored);
        const BackupContents contents = ReadBackupLines(stored, DefaultBackupKey);
        EXPECT_EQ(contents.status, c.status) << c.what;
        EXPECT_TRUE(contents.words.empty()) << c.what;
    }
}

TEST(BackupFileTest, ChecksumFailureKeepsTheDecodedLinesForTheLog) {
    ParameterModel model;
    std::vector<std::string> plain = BuildBackupLines(model, DefaultBackupKey);
    testing::BumpValue(plain, 2, 1);
    const BackupContents contents = ReadBackupLines(Scrambled(plain), DefaultBackupKey);
    EXPECT_EQ(contents.status, BackupReadStatus::ChecksumMismatch);
    EXPECT_TRUE(contents.logReplaced);
    ASSERT_EQ(contents.log.size(), 513u);
    EXPECT_EQ(contents.log[0], "0 1");
    EXPECT_EQ(contents.log[512], std::to_string(0x0835) + " 0");
}

TEST(BackupFileTest, NameIsCutAtTheDotWithFourCharactersAfterIt) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"Live.Nddt", "Live"},           {"a.b.Nddt", "a.b"}, {"x.Nddt1", "x.Nddt1"},
        {"Show.2024.Nddt", "Show.2024"}, {"plain", "plain"},  {".Nddt", ""},
        {"直播.Nddt", "直播"},           {"a.直播直播", "a"}, {"a.Nddt.Nddt", "a.Nddt"},
        {"x.Nddt.1234", "x.Nddt"},       {"tail.", "tail."},
    };
    for (const auto& c : cases) EXPECT_EQ(BackupNameOfFile(c.file), c.name) << c.file;
}

TEST(BackupFileTest, KeySettingsParseOrAreRefused) {
    EXPECT_EQ(ParseLineKey("3ca55e17C9628BF0"),
              (std::array<std::uint8_t, 8>{0x3C, 0xA5, 0x5E, 0x17, 0xC9, 0x62, 0x8B, 0xF0}));
    for (const char* bad : {"", "3CA55E17C9628BF", "3CA55E17C9628BF00", "3CA55E17C9628BFG"})
        EXPECT_EQ(ParseLineKey(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseHeaderMask("109"), 109);
    EXPECT_EQ(ParseHeaderMask("0x6d"), 0x6D);
    EXPECT_EQ(ParseHeaderMask("0"), 0);
    for (const char* bad : {"", "256", "-1", "0x", "12a", "0x100"})
        EXPECT_EQ(ParseHeaderMask(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace vantrel

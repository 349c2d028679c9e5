/*
 * Checks how raw parameter words become named, readable settings, how these travel as JSON, and
 * how two sets are compared. ReadableImage gives the list of names and values;
 * ReadableSettingsJson and ParseReadableSettings write and read it; CompareSettings and
 * DifferencesText report what differs. Names serve as keys throughout, so they must be unique. One
 * test runs the whole path from two models through the backup format to the text of their
 * differences.
 */
#include "exchange/readable_settings.h"

#include <gtest/gtest.h>

#include <set>

#include "params/block_table.h"
#include "presets/backup_file.h"

namespace vantrel {
namespace {

// Returns the first match, or a text no setting uses here, so that a missing name shows up as a
// plain mismatch in the failure.
std::string ValueOf(const std::vector<ReadableSetting>& settings, const std::string& name) {
    for (const ReadableSetting& s : settings)
        if (s.name == name) return s.value;
    return "(none)";
}

// Sets a few words whose readable value is known and leaves the rest 0. Levels go in steps of 2 %:
// 42 gives 84 %. EQ gains go in steps of 0.2 dB around 120: 95 gives (95 - 120) / 5 = -5.0 dB and
// 180 gives 12.0 dB.
TEST(ReadableSettingsTest, EveryImageWordHasOneUniqueNameWithItsPhysicalValue) {
    ImageArray image{};
    image[Main][0] = 42;  // Sing
    image[Main][1] = 45;  // Disco
    image[Music][6] = 95;
    // The same band in the other scene: the Disco copy of a Music word lies MusicSceneOffset words
    // after the Sing one.
    image[Music][6 + MusicSceneOffset] = 180;
    image[MicB][6] = 120;
    image[Echo][5] = 194;
    image[Sub][10] = 205;
    // A word without a name of its own must still be listed, by block and number, with its raw
    // value.
    image[Music][39] = 7;
    const std::vector<std::string> modes(15, "mode");
    const std::vector<ReadableSetting> settings = ReadableImage(image, &modes);

    int words = 0;
    for (int b = 0; b < AudioBlockCount; ++b) words += UploadWordCount(b);
    // One setting for each word that an upload carries, plus the 15 mode names; nothing is left
    // out or merged.
    EXPECT_EQ(settings.size(), std::size_t(words + 15));
    std::set<std::string> names;
    // insert() reports false for a name already in the set. A repeated name would also make the
    // exported JSON unreadable, since the parser refuses duplicates.
    for (const ReadableSetting& s : settings) EXPECT_TRUE(names.insert(s.name).second) << s.name;

    EXPECT_EQ(ValueOf(settings, "Main output music level (Sing)"), "84 %");
    EXPECT_EQ(ValueOf(settings, "Main output music level (Disco)"), "90 %");
    EXPECT_EQ(ValueOf(settings, "Music EQ band 1 gain (Sing)"), "-5.0 dB");
    EXPECT_EQ(ValueOf(settings, "Music EQ band 1 gain (Disco)"), "12.0 dB");
    EXPECT_EQ(ValueOf(settings, "MIC B EQ band 1 gain"), "0.0 dB");
    EXPECT_EQ(ValueOf(settings, "Music word 39 (Sing)"), "7");
    EXPECT_EQ(ValueOf(settings, "Mode 15 name"), "mode");
}

// The second value holds UTF-8 bytes, quotes, a backslash, a slash and a line feed. The writer has
// to escape the line feed, because the parser refuses a raw one inside a string.
TEST(ReadableSettingsTest, JsonReadsBackAsTheSameSettings) {
    const std::vector<ReadableSetting> settings{
        {"Main output music level (Sing)", "84 %"},
        {"Mode 1 name", "\xE5\x8D\xA1\xE6\x8B\x89OK \"live\" \\ 1/2\n"},
        {"Echo low-pass", "Off"}};
    const std::string json = ReadableSettingsJson(settings);
    EXPECT_NE(json.find("\"Main output music level (Sing)\": \"84 %\""), std::string::npos) << json;
    const ReadableParse back = ParseReadableSettings(json);
    ASSERT_TRUE(back.error.empty()) << back.error;
    ASSERT_EQ(back.settings.size(), settings.size());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        EXPECT_EQ(back.settings[i].name, settings[i].name);
        EXPECT_EQ(back.settings[i].value, settings[i].value);
    }
    // Another tool's escapes, a surrogate pair among them, and fields we do not know.
    const ReadableParse other = ParseReadableSettings(
        R"({"extra": [1, {"a": null}, true], "settings": {"A\u00e9": "\ud83d\ude00", "B": "x"}})");
    ASSERT_TRUE(other.error.empty()) << other.error;
    ASSERT_EQ(other.settings.size(), 2u);
    EXPECT_EQ(other.settings[0].name, "A\xC3\xA9");
    EXPECT_EQ(other.settings[0].value, "\xF0\x9F\x98\x80");
}

// An export opened and saved again in a Windows editor: the UTF-8 mark, CRLF line ends.
TEST(ReadableSettingsTest, ExportSavedAgainWithUtf8MarkAndCrlfReadsBack) {
    const std::vector<ReadableSetting> settings{{"Scene", "Sing"}, {"Echo low-pass", "Off"}};
    std::string saved = "\xEF\xBB\xBF";
    // Rewrites each LF as CR LF. The line feeds here are only layout between the JSON tokens, so
    // the settings must come back unchanged.
    for (const char c : ReadableSettingsJson(settings))
        saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ReadableParse back = ParseReadableSettings(saved);
    ASSERT_TRUE(back.error.empty()) << back.error;
    ASSERT_EQ(back.settings.size(), settings.size());
    EXPECT_EQ(back.settings[1].name, "Echo low-pass");
    EXPECT_EQ(back.settings[1].value, "Off");
    // Only a mark at the very start is skipped: one after a blank is still refused.
    EXPECT_FALSE(ParseReadableSettings(" \xEF\xBB\xBF{\"settings\": {}}").error.empty());
}

// Covers an empty text, a wrong outer type, missing settings, a value that is no string, a
// repeated name, repeated settings, a missing brace, text after the end, half a surrogate pair and
// a raw line break in a string.
TEST(ReadableSettingsTest, BrokenDocumentsAreRefusedWithWhere) {
    const char* broken[] = {
        "",
        "[]",
        "{}",
        R"({"settings": {"a": 1}})",
        R"({"settings": {"a": "x", "a": "y"}})",
        R"({"settings": {"a": "x"}, "settings": {"a": "y"}})",
        R"({"settings": {"a": "x"})",
        R"({"settings": {"a": "x"}} trailing)",
        R"({"settings": {"a": "\ud800"}})",
        "{\"settings\": {\"a\": \"line\nbreak\"}}",
    };
    for (const char* text : broken) {
        const ReadableParse parse = ParseReadableSettings(text);
        EXPECT_FALSE(parse.error.empty()) << text;
        // An error leaves no settings at all, not even those read before the fault, so a caller
        // cannot apply half a file.
        EXPECT_TRUE(parse.settings.empty()) << text;
        EXPECT_EQ(parse.error.rfind("at character ", 0), 0u) << parse.error;
    }
}

// Two backup files that differ in known words give exactly those settings.
TEST(ReadableSettingsTest, CompareOfTwoBackupsGivesTheWordsThatDiffer) {
    // Fills the words with 0, 1 or 2, so the values written below are sure to differ. The one
    // changed to 0, the first word of MicB, starts as (2 * 7 + 0) % 3 = 2.
    ParameterModel first;
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i) first.image[b][i] = (b * 7 + i) % 3;
    ParameterModel second = first;
    second.image[Main][1] = 50;                  // Disco music level
    // Each band takes five words from word 4 on, with the frequency second: band 3 starts at 4 + 5
    // * 2 = 14, so its frequency is word 15.
    second.image[Music][4 + 5 * 2 + 1] = 204;    // band 3 frequency, Sing
    second.image[MicB][0] = 0;                   // group B high-pass
    second.image[Sub][8] = 4;                    // SUB high-pass type
    second.image[Sub][9] = first.image[Sub][9];  // unchanged partner

    // Takes a model through a backup and back: build the lines, scramble them, read them with the
    // same key and store the words in a fresh model. The status uses EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    auto viaBackup = [](const ParameterModel& model) {
        const std::vector<std::string> lines = BuildBackupLines(model, DefaultBackupKey);
        std::vector<std::string> scrambled;
        for (const std::string& l : lines) scrambled.push_back(ScrambleLine(l, DefaultBackupKey));
        const BackupContents read = ReadBackupLines(scrambled, DefaultBackupKey);
        EXPECT_EQ(read.status, BackupReadStatus::Ok);
        ParameterModel loaded;
        StoreBackupWords(read.words, loaded);
        return ReadableImage(loaded.image);
    };
    const std::vector<SettingDifference> d = CompareSettings(viaBackup(first), viaBackup(second));
    std::vector<std::string> names;
    for (const SettingDifference& x : d) names.push_back(x.name);
    // The differences follow the order of the blocks, not of the edits: the Main level was changed
    // first and comes third. The partner word that kept its value does not appear.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Music EQ band 3 frequency (Sing)", "MIC B high-pass frequency",
                         "Main output music level (Disco)", "SUB high-pass type (Sing)"}));
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[3].second, "USER 24dB");
    EXPECT_EQ(d[1].second, "Off");
    EXPECT_EQ(d[0].second, "1000.0 Hz");

    const std::string text = DifferencesText(d, "first.Nddt", "second.Nddt");
    EXPECT_NE(text.find("4 settings differ:\n"), std::string::npos) << text;
    // The left side is taken from the result, since it depends on the fill pattern; the right side
    // is the 50 set above, shown as 100 %.
    EXPECT_NE(text.find("\nMain output music level (Disco): " + *d[2].first + " -> 100 %\n"),
              std::string::npos)
        << text;
}

// A setting that one side lacks is still a difference, with that side's optional empty. A mode
// name that one side lacks is not, so a list read without mode names can be compared with one that
// has them.
TEST(ReadableSettingsTest, CompareNamesMissingSettingsAndSkipsModeNamesOneSideLacks) {
    const std::vector<ReadableSetting> a{{"A", "1"}, {"B", "2"}, {"Mode 1 name", "x"}};
    const std::vector<ReadableSetting> b{{"A", "1"}, {"C", "3"}};
    const std::vector<SettingDifference> d = CompareSettings(a, b);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].name, "B");
    EXPECT_FALSE(d[0].second);
    EXPECT_EQ(d[1].name, "C");
    EXPECT_FALSE(d[1].first);
    EXPECT_EQ(DifferencesText({}, "a", "b"), "Compare: a -> b\nNo setting differs.\n");
}

}  // namespace
}  // namespace vantrel

#include "cli/setting_values.h"

#include <gtest/gtest.h>

#include "cli/cli_options.h"
#include "exchange/readable_settings.h"

namespace vantrel {
namespace {

struct ValueCase {
    const char* name;  // a word's name, as dump or the window gives it
    const char* typed;
    int step;           // -1: refused
    const char* error;  // part of the refusal
};

// The whole value is one number with at most the word's own unit; nothing is guessed.
TEST(SettingValuesTest, AValueIsOneNumberWithItsOwnUnitOrARefusal) {
    const ValueCase cases[] = {
        // The level moves in 2 % steps: 84 % is step 42.
        {"Main output music level", "84%", 42, nullptr},
        {"Main output music level", "84 %", 42, nullptr},
        // A decimal comma, as in the EQ files, never "845 %".
        {"Main output music level", "84,5%", 42, nullptr},
        {"Main output music level", "85,5 %", 43, nullptr},
        {"Main output music level", "84,5,1%", -1, "a comma is read as a decimal point"},
        {"Main output music level", "1,000%", -1, "may be a decimal point or a thousands"},
        {"Main output music level", "Q=1.4", -1, "not a value of Main output music level"},
        {"Main output music level", "3Hz", -1, "not a value of Main output music level"},
        {"Main output music level", "84%%", -1, "not a value of Main output music level"},
        {"Main output music level", "84 % 3", -1, "not a value of Main output music level"},
        {"Main output music level", "loud", -1, "not a value: loud"},
        {"Main output EQ band 1 gain", "-3.5dB", 102, nullptr},
        {"Main output EQ band 1 gain", "-3,5 dB", 102, nullptr},
        // The unit may stand before the number, as in "Atk x 4".
        {"Main output EQ band 1 gain", "dB -3.5", 102, nullptr},
        {"Main output EQ band 1 gain", "dB -3.5 dB", -1, "not a value of"},
        {"Main output EQ band 1 frequency", "1kHz", 204, nullptr},
        {"Main output EQ band 1 frequency", "1000 Hz", 204, nullptr},
        {"Main output EQ band 1 frequency", "1000dB", -1, "not a value of"},
        {"Main output EQ band 1 type", "PEQ", 0, nullptr},
        {"Main output EQ band 1 type", "#2", 2, nullptr},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.typed);
        const ParameterName* word = ResolveSetting(c.name);
        ASSERT_NE(word, nullptr);
        const SettingValue v = ParseSettingValue(*word, c.typed);
        if (c.step < 0 && c.error) {
            EXPECT_NE(v.error.find(c.error), std::string::npos) << v.error;
        } else if (c.step >= 0) {
            EXPECT_EQ(v.error, "");
            EXPECT_EQ(v.step, c.step);
        }
    }
    // A Q word takes "Q=" as its own unit; both forms give the same step.
    const ParameterName* q = ResolveSetting("Main output EQ band 1 Q");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(ParseSettingValue(*q, "Q=1.4").error, "");
    EXPECT_EQ(ParseSettingValue(*q, "Q=1.4").step, ParseSettingValue(*q, "1,4").step);
    EXPECT_NE(ParseSettingValue(*q, "dB=1.4").error, "");
}

// Names as dump prints them, scene suffix and all, reach their words.
TEST(SettingValuesTest, DumpNamesWithTheirSceneAreTaken) {
    const NamedSetting sing = ResolveNamedSetting("Main output music level (Sing)");
    const NamedSetting disco = ResolveNamedSetting("main output music level (disco)");
    const NamedSetting plain = ResolveNamedSetting("Main output music level");
    ASSERT_NE(sing.word, nullptr);
    EXPECT_EQ(sing.word, plain.word);
    EXPECT_EQ(disco.word, plain.word);
    EXPECT_EQ(sing.scene, 0);
    EXPECT_EQ(disco.scene, 1);
    EXPECT_EQ(plain.scene, -1);
    // A word both scenes share carries no suffix in dump, and takes none here.
    EXPECT_EQ(ResolveNamedSetting("Operating mode (Sing)").word, nullptr);

    ParameterModel model;
    const ParameterName& word = *plain.word;
    const int block = BlockOf(word.address), index = IndexOf(word.address);
    model.SetImage(block, MirrorToImageIndex(block, index, 0), 11);
    model.SetImage(block, MirrorToImageIndex(block, index, 1), 22);
    EXPECT_EQ(ReadSetting(model, word, 0), 11);
    EXPECT_EQ(ReadSetting(model, word, 1), 22);
    EXPECT_EQ(ReadSetting(model, word), 11);  // the scene on show
}

// A word no control edits is named in dump by its block and index; get takes that name too.
TEST(SettingValuesTest, WordsNoControlEditsAreNamedAsDumpNamesThem) {
    ParameterModel model;
    // Every word its own value, so a name that reaches the wrong word shows.
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < ImageWordsPerBlock; ++i) model.SetImage(b, i, b * 113 + i);
    int found = 0;
    for (const ReadableSetting& s : ReadableImage(model.image)) {
        if (s.name.find(" word ") == std::string::npos) continue;
        ++found;
        const NamedSetting named = ResolveNamedSetting(s.name);
        ASSERT_NE(named.word, nullptr) << s.name;
        EXPECT_TRUE(named.unnamed) << s.name;
        const bool scene = s.name.ends_with(")");
        EXPECT_EQ(named.scene >= 0, scene) << s.name;
        EXPECT_EQ(std::to_string(ReadSetting(model, *named.word, named.scene)), s.value) << s.name;
    }
    EXPECT_GT(found, 0);
    EXPECT_EQ(ResolveNamedSetting("Music word 999").word, nullptr);
    EXPECT_EQ(ResolveNamedSetting("Music word x").word, nullptr);
}

TEST(SettingValuesTest, EqImportOptionsAreRead) {
    const CliOptions o = ParseCliOptions(
        {"eq", "import", "--channel", "Music", "--first", "--apo-channel", "L", "room.txt"});
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.firstBands);
    EXPECT_EQ(o.apoChannel, "L");
    EXPECT_EQ(o.args, (std::vector<std::string>{"import", "room.txt"}));
    EXPECT_NE(ParseCliOptions({"eq", "import", "--apo-channel"}).error, "");
}

}  // namespace
}  // namespace vantrel

#include "sim/starting_values.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace vantrel {

namespace {

constexpr int FreeWord = 0xFFFF;

// One word outside the EQ bands: its control's largest value, its value in mode 0 and how
// far it moves from mode to mode. Scene 1 sits five mode-steps away from scene 0.
struct WordRule {
    int index;
    int max;
    int base;
    int step;
};

constexpr WordRule MusicWords[] = {
    {0, 1, 1, 0},  // Manual; a few modes run Auto, see ModeBlocks
    {1, 1, 0, 0},  // scene, see ModeBlocks
    {2, FreeWord, 0, 0},
    {3, 1, 0, 0},
};

constexpr WordRule MicWords[] = {
    {0, 143, 24, 3},
    {1, 3, 1, 1},
    {2, FreeWord, 0, 0},
    {3, 1, 0, 0},
};

constexpr WordRule EchoWords[] = {
    {0, 1, 1, 0},     {1, 100, 60, 3},      {2, 1, 1, 0},     {3, 100, 85, 1}, {4, 241, 20, 2},
    {5, 194, 150, 3}, {6, 125, 20, 4},      {7, 250, 110, 5}, {8, 90, 45, 2},  {9, 100, 55, 1},
    {10, 50, 12, 1},  {11, FreeWord, 0, 0}, {12, 1, 0, 0},
};

constexpr WordRule ReverbWords[] = {
    {0, 1, 1, 0},   {1, 100, 55, 2}, {2, 1, 1, 0},    {3, 100, 80, 1},
    {4, 80, 32, 2}, {5, 100, 15, 3}, {6, 241, 30, 2}, {7, 194, 160, 2},
};

// Main and Center share words 0..23; the even words 0..18 carry a scene partner.
constexpr WordRule OutputHeadWords[] = {
    {0, 100, 80, 1}, {2, 1, 1, 0},     {4, 100, 75, 1}, {6, 1, 1, 0},     {8, 100, 60, 2},
    {10, 1, 1, 0},   {12, 100, 55, 2}, {14, 1, 1, 1},   {16, 143, 20, 2}, {18, 1, 1, 0},
    {20, 15, 6, 1},  {21, 7, 3, 1},    {22, 34, 26, 1}, {23, 40, 12, 3},
};
constexpr int OutputHeadLast = 23;

constexpr WordRule MainTailWords[] = {
    {24, 500, 35, 15}, {25, 500, 42, 15},    {26, 1, 0, 0},
    {27, 1, 0, 0},     {28, FreeWord, 0, 0}, {29, 1, 0, 0},
};

constexpr WordRule CenterTailWords[] = {
    {24, 500, 80, 10},
    {25, 1, 0, 0},
    {26, FreeWord, 0, 0},
    {27, 1, 0, 0},
};

constexpr WordRule SubWords[] = {
    {0, 200, 150, 3}, {2, 1, 1, 0},         {4, 200, 120, 3}, {6, 1, 1, 0},     {8, 4, 1, 1},
    {10, 143, 8, 1},  {12, 23, 9, 1},       {14, 4, 2, 1},    {16, 143, 60, 2}, {18, 23, 12, 1},
    {20, 15, 8, 1},   {21, 7, 4, 1},        {22, 34, 24, 1},  {23, 40, 16, 2},  {24, 500, 120, 10},
    {25, 1, 0, 0},    {26, FreeWord, 0, 0}, {27, 1, 0, 0},
};

constexpr WordRule SurWords[] = {
    {0, 100, 70, 1}, {2, 1, 1, 0},     {4, 100, 65, 1},      {6, 1, 1, 0},       {8, 100, 50, 2},
    {10, 1, 1, 0},   {12, 100, 45, 2}, {14, 1, 1, 0},        {16, 143, 30, 2},   {18, 15, 5, 1},
    {19, 7, 2, 1},   {20, 34, 25, 1},  {21, 40, 10, 2},      {22, 500, 150, 20}, {23, 500, 160, 20},
    {24, 1, 0, 0},   {25, 1, 0, 0},    {26, FreeWord, 0, 0}, {27, 1, 0, 0},
};

std::span<const WordRule> WordsOf(int block) {
    switch (block) {
        case Music:
            return MusicWords;
        case MicA:
        case MicB:
            return MicWords;
        case Echo:
            return EchoWords;
        case Reverb:
            return ReverbWords;
        case Main:
            return MainTailWords;
        case Sub:
            return SubWords;
        case Center:
            return CenterTailWords;
        case Sur:
            return SurWords;
        default:
            return {};
    }
}

const WordRule* FindWord(int block, int index) {
    const bool sharedHead = (block == Main || block == Center) && index <= OutputHeadLast;
    for (const WordRule& rule :
         sharedHead ? std::span<const WordRule>(OutputHeadWords) : WordsOf(block))
        if (rule.index == index) return &rule;
    return nullptr;
}

constexpr std::array<int, EqSlotsPerBand> BandSlotMax{2, 361, 180, 100, 28};

// The mirror word that an image word belongs to, and the scene it holds.
struct MirrorWord {
    int index;
    int scene;
};

MirrorWord MirrorWordOf(int block, int imageIndex) {
    if (block == Music && imageIndex >= ParamCount(Music))
        return {imageIndex - MusicSceneOffset, 1};
    const int last = Blocks[block].lastSceneWord;
    if (imageIndex <= last) return {imageIndex & ~1, imageIndex & 1};
    return {imageIndex, 0};
}

bool IsBandWord(int block, int index) {
    const int bands = EqBandCount(block);
    const int start = EqBandStart(block);
    return bands > 0 && index >= start && index < start + EqSlotsPerBand * bands;
}

int RuleValue(const WordRule& rule, int mode, int scene) {
    const int value = rule.base + rule.step * (mode + 5 * scene);
    return value % (rule.max + 1);
}

constexpr int GainSteps[] = {15, -10, 5, -20, 25, -5, 10, -15};
constexpr int DefaultGain = 120;  // 0.0 dB

int BandValue(int band, int bands, int slot, int mode, int scene) {
    switch (slot) {
        case SlotType:
            if (band == 0) return 1;                       // low shelf at the bottom
            if (bands > 1 && band == bands - 1) return 2;  // high shelf at the top
            return 0;
        case SlotFrequency: {
            const int spread = bands > 1 ? 330 * band / (bands - 1) : 0;
            return std::min(BandSlotMax[SlotFrequency], 20 + spread + 2 * mode + 9 * scene);
        }
        case SlotGain:
            return DefaultGain + GainSteps[(band + mode + 3 * scene) % std::size(GainSteps)];
        case SlotPeakQ:
            return 8 + (7 * band + 3 * mode + 5 * scene) % 60;
        default:
            return 4 + (3 * band + mode + scene) % 20;
    }
}

UnitWord WordValue(int block, int imageIndex, int mode) {
    const MirrorWord word = MirrorWordOf(block, imageIndex);
    if (IsBandWord(block, word.index)) {
        const int offset = word.index - EqBandStart(block);
        return static_cast<UnitWord>(BandValue(offset / EqSlotsPerBand, EqBandCount(block),
                                               offset % EqSlotsPerBand, mode, word.scene));
    }
    const WordRule* rule = FindWord(block, word.index);
    if (!rule || rule->max == FreeWord) return 0;
    return static_cast<UnitWord>(RuleValue(*rule, mode, word.scene));
}

// Modes that come up in Disco, and those that run the music equaliser on Auto.
constexpr int DiscoModes[] = {1, 7};
constexpr int AutoModes[] = {13};

template <typename List>
bool Contains(const List& list, int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

}  // namespace

const std::array<std::string_view, ModeCount> StartingModeNames{
    "Karaoke", "Party", "Concert",   "Lounge", "Speech",  "KTV Room",   "Live Band", "Disco",
    "Theater", "Bar",   "Classroom", "Church", "Outdoor", "Background", "User",
};

int UnitWordMax(int block, int imageIndex) {
    if (block < 0 || block >= AudioBlockCount) return FreeWord;
    const MirrorWord word = MirrorWordOf(block, imageIndex);
    if (IsBandWord(block, word.index))
        return BandSlotMax[(word.index - EqBandStart(block)) % EqSlotsPerBand];
    const WordRule* rule = FindWord(block, word.index);
    return rule ? rule->max : FreeWord;
}

UnitBlocks ModeBlocks(int mode) {
    UnitBlocks blocks{};
    for (int block = 0; block < AudioBlockCount; ++block)
        for (int i = 0; i < UploadWordCount(block); ++i)
            blocks[block][i] = WordValue(block, i, mode);
    blocks[Music][0] = Contains(AutoModes, mode) ? 0 : 1;
    blocks[Music][SceneWord] = Contains(DiscoModes, mode) ? 1 : 0;
    return blocks;
}

namespace {

std::string PasswordSetting(const char* variable, std::string_view fallback, std::size_t length) {
    const char* value = std::getenv(variable);
    if (!value) return std::string(fallback);
    const std::string text(value);
    const bool digits = text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    return digits ? text : std::string(fallback);
}

}  // namespace

std::string StartingSystemPassword() {
    return PasswordSetting("VANTREL_SIM_SYSTEM_PASSWORD", DefaultSystemPassword, 6);
}

std::string StartingKeyLockPassword() {
    return PasswordSetting("VANTREL_SIM_KEY_LOCK_PASSWORD", DefaultKeyLockPassword, 4);
}

UnitState StartingUnitState() {
    UnitState state;
    for (int mode = 0; mode < ModeCount; ++mode) {
        state.modes[mode].blocks = ModeBlocks(mode);
        state.modes[mode].name = std::string(StartingModeNames[mode]);
    }
    state.blocks = state.modes[0].blocks;

    // Volumes (0..84) keep start and normal at or below the limit; Administrators, so a
    // mode can be saved; the key lock off, so the window opens unlocked.
    struct SystemValue {
        int word;
        UnitWord value;
    };
    constexpr SystemValue systemValues[] = {
        {CurrentModeWord, 0},
        {3, 1},
        {6, 40},
        {7, 80},
        {8, 36},
        {9, 78},
        {10, 30},
        {11, 72},
        {12, 1},
        {13, 0},
        {14, 0},
        {32, 60},
        {33, 58},
        {34, 50},
    };
    for (const SystemValue& v : systemValues) state.system[v.word] = v.value;

    state.systemPassword = StartingSystemPassword();
    state.keyLockPassword = StartingKeyLockPassword();
    state.identification = StartingIdentification;
    return state;
}

}  // namespace vantrel

#pragma once

#include <array>

#include "params/param_address.h"

namespace vantrel {

enum Block : int {
    Music = 0,
    MicA = 1,
    MicB = 2,
    Echo = 3,
    Reverb = 4,
    Main = 5,
    Sub = 6,
    Center = 7,
    Sur = 8,
    System = 9,
    Spare = 10,
};

constexpr int BlockCount = 11;
constexpr int AudioBlockCount = 9;  // blocks 0..8 travel as whole blocks
// The selector of the refresh and of the EQ reset that stands for every block.
constexpr int AllBlocks = 20;
constexpr int MirrorWordsPerBlock = 86;
constexpr int ImageWordsPerBlock = 113;
constexpr int EqSlotsPerBand = 5;
constexpr int EqChannelCount = 7;

// The Music block holds its scene-doubled words 2..53 twice in the image, 52 words apart.
constexpr int MusicSceneOffset = 52;
constexpr int MusicImageWords = 106;

enum EqSlot : int { SlotType = 0, SlotFrequency = 1, SlotGain = 2, SlotPeakQ = 3, SlotShelfQ = 4 };
// A slot that holds one of a band's values (not its type).
constexpr bool IsBandValueSlot(int slot) {
    return slot >= SlotFrequency && slot <= SlotShelfQ;
}

struct BlockInfo {
    const char* name;
    int paramCount;  // words in the mirror
    int eqBands;
    int eqBandStart;    // first word of band 0
    int eqCommandWord;  // carries a whole band in one write; the next word is the EQ pass
    int lastSceneWord;  // scene-doubled words are 0..lastSceneWord (pairs); -1: none
};

inline constexpr std::array<BlockInfo, BlockCount> Blocks{{
    {"Music", 54, 7, 4, 2, -1},  // scenes kept 52 words apart, see MirrorToImageIndex
    {"MicA", 79, 15, 4, 2, -1},
    {"MicB", 79, 15, 4, 2, -1},
    {"Echo", 28, 3, 13, 11, -1},
    {"Reverb", 8, 0, 0, 8, -1},
    {"Main", 55, 5, 30, 28, 19},
    {"Sub", 43, 3, 28, 26, 19},
    {"Center", 53, 5, 28, 26, 19},
    {"Sur", 53, 5, 28, 26, 17},
    {"System", 35, 0, 0, 0, -1},
    {"", 0, 0, 0, 0, -1},
}};

constexpr bool IsValidBlock(int block) {
    return block >= 0 && block < BlockCount;
}
constexpr int ParamCount(int block) {
    return IsValidBlock(block) ? Blocks[block].paramCount : 0;
}
constexpr int EqBandStart(int block) {
    return IsValidBlock(block) ? Blocks[block].eqBandStart : 0;
}
constexpr int EqBandCount(int block) {
    return IsValidBlock(block) ? Blocks[block].eqBands : 0;
}

// Words that travel in a block upload: the Music block carries both scenes.
constexpr int UploadWordCount(int block) {
    return block == Music ? MusicImageWords : ParamCount(block);
}

// The word that carries a whole band in one write, and the word that bypasses the equaliser.
constexpr ParamAddress EqBandCommandAddress(int block) {
    return MakeAddress(block, IsValidBlock(block) ? Blocks[block].eqCommandWord : 0);
}
constexpr ParamAddress EqPassAddress(int block) {
    return MakeAddress(block, IsValidBlock(block) ? Blocks[block].eqCommandWord + 1 : 0);
}

// Bands per EQ channel (Music, MIC, Effect, Main, Center, SUB, SUR).
inline constexpr std::array<int, EqChannelCount> EqChannelBands{7, 15, 3, 5, 5, 3, 5};

// The tab with number t shows block TabBlocks[t]; tabs 0..6 are also EQ channels 0..6.
inline constexpr std::array<int, 8> TabBlocks{Music, MicA, Echo, Main, Center, Sub, Sur, System};

constexpr int EqChannelOfBlock(int block) {
    switch (block) {
        case Music:
            return 0;
        case MicA:
        case MicB:
            return 1;
        case Echo:
        case Reverb:
            return 2;
        case Main:
            return 3;
        case Sub:
            return 5;
        case Center:
            return 4;
        case Sur:
            return 6;
        default:
            return 0;
    }
}

// The block whose EQ bands an EQ channel edits.
constexpr int BlockOfEqChannel(int channel) {
    return channel >= 0 && channel < EqChannelCount ? TabBlocks[channel] : Music;
}

}  // namespace vantrel

#pragma once

#include <functional>

#include "params/block_table.h"
#include "params/param_address.h"
#include "params/parameter_model.h"

namespace vantrel {

// What an EQ reset leaves in a band: a peaking band at 0 dB, Q 1.00, shelf Q 0.71, the bands
// of a block spread evenly over the frequency table.
namespace eqdefault {
constexpr ParamWord Type = 0;       // PEQ
constexpr ParamWord Gain = 120;     // 0.0 dB
constexpr ParamWord PeakQ = 16;     // "1.00"
constexpr ParamWord ShelfQ = 10;    // "0.71"
constexpr int FrequencySpan = 360;  // frequency indexes spread over this many steps
constexpr int FrequencyFirst = 5;   // 21.7 Hz
constexpr int DiscoFirst = 11;      // the music block's Disco bands: 11 + 24 b
constexpr int DiscoStep = 24;
}  // namespace eqdefault

// The default of a band slot (0..4) for band `band` of `bands` bands; disco: the music block's
// Disco scene, whose frequencies differ.
ParamWord DefaultBandWord(int slot, int band, int bands, bool disco = false);

// Writes the default bands of block `selector` (0..8) or of every block (AllBlocks) into the
// model. With AllBlocks the music block gets both scenes in the image and the mirror is left
// to the rebuild that follows; otherwise image (current scene) and mirror both. After each band
// of a single block, sendBand gets the address of the band's last word (the whole band goes
// out in one frame). The reverb block has no bands; other selectors change nothing.
void WriteDefaultEqBands(ParameterModel& model, int selector,
                         const std::function<void(ParamAddress)>& sendBand);

}  // namespace vantrel

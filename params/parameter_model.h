#pragma once

#include <array>
#include <cstdint>

#include "params/block_table.h"
#include "params/param_address.h"

namespace vantrel {

using ParamWord = std::int32_t;
using MirrorArray = std::array<std::array<ParamWord, MirrorWordsPerBlock>, BlockCount>;
using ImageArray = std::array<std::array<ParamWord, ImageWordsPerBlock>, BlockCount>;

// What EqSlotOfAddress gives for a word outside every band; callers test the low byte.
constexpr int NoEqSlot = 255;

constexpr int EqWordIndex(int start, int band, int slot) {
    return start + 5 * band + slot;
}

// Image position of a mirror word for a scene (0 Sing, 1 Disco).
int MirrorToImageIndex(int block, int index, int scene);

// band * 256 + slot, or 255 when the word belongs to no band (pass filters count as bands
// past the last EQ band, since the graph draws them as points).
int EqSlotOfAddress(ParamAddress address);

int EqChannelOfAddress(ParamAddress address);

// The editor's two copies of the unit's words and the selectors through which the mirror
// views the image. One instance lives for the whole run.
class ParameterModel {
  public:
    MirrorArray mirror{};
    ImageArray image{};

    int currentScene = 0;  // 0 Sing, 1 Disco
    int micGroup = 0;      // 0 A, 1 B; never sent to the unit

    bool refreshInProgress = false;
    bool transmitSuppressed = false;
    bool programmaticMove = false;

    // Reads outside the arrays give 0; writes outside them are dropped.
    ParamWord Mirror(ParamAddress address) const;
    ParamWord Mirror(int block, int index) const;
    void SetMirror(ParamAddress address, ParamWord value);
    ParamWord Image(int block, int index) const;
    void SetImage(int block, int index, ParamWord value);

    ParamAddress ApplyMicGroup(ParamAddress address) const;
    ParamAddress EffectiveQAddress(ParamAddress address) const;

    void StoreParameter(ParamAddress address, ParamWord value);
    void RebuildMirror(int scene);
};

// Sets refreshInProgress and transmitSuppressed for a scope and puts back what they were, so
// that a pass inside another never lets the outer one send.
class RefreshScope {
  public:
    explicit RefreshScope(ParameterModel& model)
        : model_(model),
          refreshWas_(model.refreshInProgress),
          suppressedWas_(model.transmitSuppressed) {
        model_.refreshInProgress = true;
        model_.transmitSuppressed = true;
    }
    ~RefreshScope() {
        model_.refreshInProgress = refreshWas_;
        model_.transmitSuppressed = suppressedWas_;
    }
    RefreshScope(const RefreshScope&) = delete;
    RefreshScope& operator=(const RefreshScope&) = delete;

  private:
    ParameterModel& model_;
    bool refreshWas_;
    bool suppressedWas_;
};

}  // namespace vantrel

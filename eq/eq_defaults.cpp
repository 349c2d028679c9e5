#include "eq/eq_defaults.h"

#include "eq/graph_geometry.h"
#include "params/block_table.h"

namespace vantrel {

ParamWord DefaultBandWord(int slot, int band, int bands, bool disco) {
    switch (slot) {
        case SlotType:
            return eqdefault::Type;
        case SlotFrequency:
            if (disco) return eqdefault::DiscoFirst + eqdefault::DiscoStep * band;
            if (bands <= 0) return eqdefault::FrequencyFirst;
            return RoundHalfEven(double(eqdefault::FrequencySpan) * band / bands) +
                   eqdefault::FrequencyFirst;
        case SlotGain:
            return eqdefault::Gain;
        case SlotPeakQ:
            return eqdefault::PeakQ;
        case SlotShelfQ:
            return eqdefault::ShelfQ;
        default:
            return 0;
    }
}

void WriteDefaultEqBands(ParameterModel& model, int selector,
                         const std::function<void(ParamAddress)>& sendBand) {
    const bool all = selector == AllBlocks;
    for (int k = 0; k < AudioBlockCount; ++k) {
        if (k == Reverb || (!all && k != selector)) continue;
        const int bands = EqBandCount(k);
        const int start = EqBandStart(k);
        for (int b = 0; b < bands; ++b) {
            for (int s = SlotType; s <= SlotShelfQ; ++s) {
                const int w = EqWordIndex(start, b, s);
                const ParamWord d = DefaultBandWord(s, b, bands);
                if (all && k == Music) {
                    // Both scenes of the music block; the rebuild fills the mirror.
                    model.SetImage(k, MirrorToImageIndex(k, w, 0), d);
                    model.SetImage(k, MirrorToImageIndex(k, w, 1),
                                   DefaultBandWord(s, b, bands, true));
                } else {
                    model.SetImage(k, MirrorToImageIndex(k, w, model.currentScene), d);
                    model.SetMirror(MakeAddress(k, w), d);
                }
            }
            if (!all && sendBand) sendBand(MakeAddress(k, EqWordIndex(start, b, SlotShelfQ)));
        }
    }
}

}  // namespace vantrel

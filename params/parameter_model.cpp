#include "params/parameter_model.h"

namespace vantrel {

int MirrorToImageIndex(int block, int index, int scene) {
    if (block == Music) return (index < 2 || scene == 0) ? index : index + MusicSceneOffset;
    if (!IsValidBlock(block)) return index;
    const int last = Blocks[block].lastSceneWord;
    if (last >= 0 && scene == 1 && index <= last) return index + 1;
    return index;
}

namespace {

constexpr int Packed(int band, int slot) {
    return band * 256 + slot;
}

// Pass filters that the graph shows as extra points after the EQ bands.
int PassFilterSlot(int block, int index) {
    switch (block) {
        case MicA:
        case MicB:
            if (index == 0) return Packed(15, 0);
            if (block == MicA && index >= ParamCount(MicA)) return NoEqSlot;
            break;
        case Echo:
            if (index == 4) return Packed(3, 0);
            if (index == 5) return Packed(4, 0);
            break;
        case Reverb:
            return Packed(255, 0);
        case Main:
        case Center:
        case Sur:
            if (index == 16) return Packed(5, 0);
            break;
        case Sub:
            if (index == 8 || index == 10 || index == 12) return Packed(3, 0);
            if (index == 14 || index == 16 || index == 18) return Packed(4, 0);
            break;
        default:
            break;
    }
    return -1;
}

}  // namespace

int EqSlotOfAddress(ParamAddress address) {
    const int block = BlockOf(address);
    const int index = IndexOf(address);
    if (block >= System) return NoEqSlot;
    if (const int special = PassFilterSlot(block, index); special >= 0) return special;
    const int start = EqBandStart(block);
    if (index < start) return NoEqSlot;
    return Packed((index - start) / EqSlotsPerBand, (index - start) % EqSlotsPerBand);
}

int EqChannelOfAddress(ParamAddress address) {
    return EqChannelOfBlock(BlockOf(address));
}

ParamWord ParameterModel::Mirror(int block, int index) const {
    if (!IsValidBlock(block) || index < 0 || index >= MirrorWordsPerBlock) return 0;
    return mirror[block][index];
}

ParamWord ParameterModel::Mirror(ParamAddress address) const {
    return Mirror(BlockOf(address), IndexOf(address));
}

void ParameterModel::SetMirror(ParamAddress address, ParamWord value) {
    const int block = BlockOf(address);
    const int index = IndexOf(address);
    if (!IsValidBlock(block) || index >= MirrorWordsPerBlock) return;
    mirror[block][index] = value;
}

ParamWord ParameterModel::Image(int block, int index) const {
    if (!IsValidBlock(block) || index < 0 || index >= ImageWordsPerBlock) return 0;
    return image[block][index];
}

void ParameterModel::SetImage(int block, int index, ParamWord value) {
    if (!IsValidBlock(block) || index < 0 || index >= ImageWordsPerBlock) return;
    image[block][index] = value;
}

ParamAddress ParameterModel::ApplyMicGroup(ParamAddress address) const {
    if (BlockOf(address) == MicA && micGroup == 1) return address + 256;
    return address;
}

ParamAddress ParameterModel::EffectiveQAddress(ParamAddress address) const {
    const int packed = EqSlotOfAddress(address);
    const int slot = packed & 0xFF;
    if (slot != SlotPeakQ && slot != SlotShelfQ) return address;
    const int block = BlockOf(address);
    const int band = packed >> 8;
    const int typeIndex = EqWordIndex(EqBandStart(block), band, SlotType);
    const int qSlot = Mirror(block, typeIndex) == 0 ? SlotPeakQ : SlotShelfQ;
    return MakeAddress(block, EqWordIndex(EqBandStart(block), band, qSlot));
}

void ParameterModel::StoreParameter(ParamAddress address, ParamWord value) {
    SetMirror(address, value);
    const ParamAddress target = ApplyMicGroup(address);
    SetMirror(target, value);
    const int block = BlockOf(target);
    SetImage(block, MirrorToImageIndex(block, IndexOf(target), currentScene), value);
}

void ParameterModel::RebuildMirror(int scene) {
    for (int block = 0; block <= System; ++block) {
        const int source = (block == MicA && micGroup == 1) ? MicB : block;
        for (int index = 0; index < ParamCount(block); ++index)
            mirror[block][index] = Image(source, MirrorToImageIndex(block, index, scene));
    }
}

}  // namespace vantrel

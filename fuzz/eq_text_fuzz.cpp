// Feeds arbitrary bytes, read as an EQ filter file, through the text reader and the import
// plan into every channel, and checks that a refused plan writes nothing and that an accepted
// one writes only the channel's own words, each within its word's steps.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "exchange/eq_exchange.h"
#include "exchange/eq_text.h"
#include "params/block_table.h"
#include "params/value_kinds.h"

namespace {

using namespace vantrel;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "eq_text_fuzz: %s\n", what);
    std::abort();
}

constexpr int Channels[] = {Music, MicA, Echo, Main, Sub, Center, Sur};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = EqFileText(bytes);
    const EqTextParse parse = ParseEqText(text);
    for (const EqTextError& e : parse.errors) Check(e.line >= 1, "an error without its line");
    for (const EqFilter& f : parse.text.filters) {
        Check(f.line >= 1, "a filter without its line");
        Check(!f.frequency || (std::isfinite(*f.frequency) && *f.frequency > 0), "a bad Fc");
        Check(!f.q || (std::isfinite(*f.q) && *f.q > 0), "a bad Q");
        Check(f.channelSection < int(parse.text.channelSections.size()), "a stray section");
    }
    (void)WriteEqText(parse.text.filters, EqFormat::EqualizerApo, "fuzz");

    ParameterModel model;
    model.SetMirror(MakeAddress(Music, 0), 1);  // Manual
    // Every input plans into one channel and one way, chosen by its bytes: each plan draws
    // two fine curves, and the fuzzer's pace is what finds faults.
    const std::size_t pick = std::hash<std::string_view>{}(bytes);
    const int block = Channels[pick % std::size(Channels)];
    const int variant = int(pick / std::size(Channels) % 3);
    [&] {
        {
            EqImportOptions options;
            options.firstBandsOnly = variant == 1;
            options.apoChannel = variant == 2 ? "L" : "";
            const EqImportPlan plan = PlanEqImport(parse.text, model, block, options);
            (void)ImportReportText(plan);
            if (!plan.ok) {
                Check(plan.writes.empty(), "a refused plan writes");
                Check(!plan.refusals.empty(), "a refused plan without a reason");
                return;
            }
            Check(std::isfinite(plan.largestCurveErrorDb) && plan.largestCurveErrorDb >= 0,
                  "a bad curve difference");
            Check(!plan.filters.empty(), "an accepted plan without a filter");
            for (const WordWrite& w : plan.writes) {
                Check(BlockOf(w.address) == block, "a write outside the channel");
                Check(w.value >= 0 && w.value <= 361, "a word outside its steps");
                if (w.band) {
                    const int slot = (IndexOf(w.address) - EqBandStart(block)) % EqSlotsPerBand;
                    if (slot == SlotGain) Check(w.value <= GainStepMax, "a gain beyond its steps");
                    if (slot == SlotType) Check(w.value <= 2, "a band type beyond PEQ..HSEQ");
                }
            }
        }
    }();
    return 0;
}

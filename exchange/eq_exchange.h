#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/eq_text.h"
#include "params/param_address.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"

namespace vantrel {

// A channel is a block with an equaliser: Music, MicA (the MIC tab; its words follow the
// chosen MIC group), Echo (the Effect tab), Main, Sub, Center, Sur.
bool HasEqChannel(int block);
// The tab's name: "Music", "MIC", "Effect", "Main", "Center", "SUB", "SUR".
std::string EqChannelName(int block);
// The block of a channel named as on its tab (any case) or by its block name; -1 if none.
int EqChannelByName(std::string_view name);

// What the channel holds, as filters of the text formats: every band in order, then its pass
// filters where they are on. A 24 dB/oct pass filter becomes two 12 dB/oct sections at the
// same frequency, as the unit's graph draws it.
std::vector<EqFilter> ChannelFilters(const ParameterModel& model, int block);
std::string ExportChannelEq(const ParameterModel& model, int block, EqFormat format);

struct WordWrite {
    ParamAddress address = 0;  // a mirror address, as the window's controls carry
    ParamWord value = 0;
    bool band = false;  // a word of an EQ band: goes out with its band
};

// One filter of the file as asked and as the unit will hold it.
struct FilterReport {
    int line = 0;
    std::string place;     // "band 3", "high-pass", "low-pass"
    EqFilter asked;        // as read (a pair of pass sections: the first of them)
    EqFilter unit;         // the unit's values, in the same terms
    std::string unitType;  // "PEQ", "LSEQ", "HSEQ", "12 dB/oct Butterworth", "USER 24dB", ...
};

struct EqImportPlan {
    int block = 0;
    bool ok = false;
    // Why nothing may be written, when not ok: one line per fault.
    std::vector<std::string> refusals;
    // The file has more filters than the channel has bands: the lines left out when only the
    // first bands are taken. With only that fault, the plan may be made again with
    // firstBandsOnly.
    std::vector<int> leftOutLines;
    bool tooManyFiltersOnly = false;
    std::vector<FilterReport> filters;
    std::vector<std::string> notes;  // Preamp not applied, OFF filters, bands set flat, ...
    // The largest difference between the asked and the snapped curve, 20 Hz .. 20 kHz, dB,
    // of Cookbook biquads at 48 kHz: what the unit got against what the file asked.
    double largestCurveErrorDb = 0;
    // With the first bands only: the unit's curve against every filter of the file.
    std::optional<double> wholeFileCurveErrorDb;
    // The file has filters for several Equalizer APO channels (or not the one named): the
    // channels its Channel: lines name. The plan may be made again with one of them.
    std::vector<std::string> apoChannels;
    std::vector<WordWrite> writes;
};

struct EqImportOptions {
    bool firstBandsOnly = false;
    std::string fileName = "the file";  // names the file in a refusal
    std::string apoChannel;             // "L": only that Channel: section's filters
};

// Snaps the file's filters onto the channel's bands in order and onto its pass filters,
// checking everything before anything is written. Bands left over are set flat (PEQ, 0 dB);
// pass filters that the file does not mention stay as they are.
EqImportPlan PlanEqImport(const EqText& text, const ParameterModel& model, int block,
                          bool firstBandsOnly = false);
EqImportPlan PlanEqImport(const EqText& text, const ParameterModel& model, int block,
                          const EqImportOptions& options);

// Writes the plan's words through the window's one write path, so the unit follows.
void ApplyEqImport(const EqImportPlan& plan, ParamWriter& writer);

// The plan as text, one filter a line: asked, the unit's value, the error.
std::string ImportReportText(const EqImportPlan& plan);

}  // namespace vantrel

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The two filter-list texts that measurement tools read and write: Room EQ Wizard's filter
// settings ("Filter  1: ON  PK  Fc 63.0 Hz  Gain -5.0 dB  Q 4.00") and Equalizer APO's
// configuration (the same filter lines, plus "Preamp:", "#" comments and other commands).
enum class EqFormat { Rew, EqualizerApo };

enum class FilterType {
    Peak,       // PK, PEQ, Modal
    LowShelf,   // LS, LSC, "LS 12dB"
    HighShelf,  // HS, HSC, "HS 12dB"
    HighPass,   // HP: 12 dB/oct Butterworth
    LowPass,    // LP
    HighPassQ,  // HPQ: 12 dB/oct with its own Q
    LowPassQ,   // LPQ
    Other,      // any other type word (NO, BP, AP, "LS 6dB", ...): kept so an import can name it
};

struct EqFilter {
    int line = 0;  // counted from 1; 0 for a filter that came from no text
    bool on = true;
    FilterType type = FilterType::Peak;
    std::string typeText;             // as written, e.g. "PK", "LSC", "LS 6dB"
    std::optional<double> frequency;  // Hz
    std::optional<double> gain;       // dB
    std::optional<double> q;          // also from "BW Oct n"
    std::optional<double> slopeDb;    // "LSC 12 dB ..." : a shelf slope in dB/oct, not a Q
    int channelSection = -1;          // index into EqText::channelSections; -1: before any Channel:
};

struct EqTextLine {
    int line = 0;
    std::string text;
};

// An Equalizer APO "Channel:" line: the filters after it, up to the next one, are for these
// channels only. No names: "Channel: all".
struct ChannelSection {
    int line = 0;
    std::vector<std::string> channels;  // upper case, as "L", "R", "SUB", "3"
    std::string text;                   // the line as written
};

struct EqText {
    // "None" entries are dropped; OFF filters are kept with on = false.
    std::vector<EqFilter> filters;
    std::optional<double> preamp;  // dB, the sum of every Preamp line
    int preampLine = 0;
    // Commands that would change the sound but that a channel EQ cannot follow (Channel:,
    // Device:, Include:, GraphicEQ:, ...): the import names them.
    std::vector<EqTextLine> unfollowed;
    std::vector<ChannelSection> channelSections;
    int graphicEqLine = 0;  // the first "GraphicEQ:" line (AutoEq's GraphicEQ.txt); 0: none
};

struct EqTextError {
    int line = 0;
    std::string message;  // "line 4: PK needs Fc, Gain and Q"
};

struct EqTextParse {
    EqText text;
    std::vector<EqTextError> errors;  // every malformed line, in order
    bool ok() const { return errors.empty(); }
};

// The bytes of a filter file as UTF-8 text. A UTF-8 mark is dropped; UTF-16 LE or BE is
// converted, with its mark, or without one when the first line's bytes show it (every other
// byte 0), as Windows tools save such files.
std::string EqFileText(std::string_view bytes);

// Reads either format (they share the filter line). A line is a filter when it starts with
// "Filter", an optional number and a colon; other text (REW's header, APO's comments) is
// passed over. A filter or Preamp line that cannot be read is an error with its line number.
EqTextParse ParseEqText(std::string_view text);

// One line per filter, with the format's own header. `title` goes into REW's Notes line or
// APO's leading comment.
std::string WriteEqText(const std::vector<EqFilter>& filters, EqFormat format,
                        std::string_view title);

// The filter line alone, without its number's padding rules of a whole file: for tests and
// reports. number counts from 1.
std::string FilterLine(const EqFilter& filter, int number, EqFormat format);

}  // namespace vantrel

#include "exchange/eq_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

#include "exchange/number_text.h"
#include "exchange/utf8.h"

namespace vantrel {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\f\v");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// "Filter", "Filter 3", "Filter3": the command part of a filter line, before its colon.
bool IsFilterCommand(std::string_view command) {
    const std::string upper = Upper(Trim(command));
    if (upper.rfind("FILTER", 0) != 0) return false;
    const std::string_view rest = Trim(std::string_view(upper).substr(6));
    return std::all_of(rest.begin(), rest.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Commands of an APO configuration that shape the sound in ways one channel's EQ cannot.
bool IsUnfollowedCommand(std::string_view command) {
    static constexpr std::array<std::string_view, 12> names{
        "CHANNEL", "DEVICE", "INCLUDE", "GRAPHICEQ", "CONVOLUTION", "DELAY",
        "COPY",    "STAGE",  "EVAL",    "IF",        "ELSEIF",      "LOUDNESSCORRECTION"};
    const std::string upper = Upper(Trim(command));
    return std::find(names.begin(), names.end(), upper) != names.end();
}

struct TypeWord {
    std::string_view word;
    FilterType type;
};
constexpr std::array<TypeWord, 11> TypeWords{{
    {"PK", FilterType::Peak},
    {"PEQ", FilterType::Peak},
    {"MODAL", FilterType::Peak},
    {"LS", FilterType::LowShelf},
    {"LSC", FilterType::LowShelf},
    {"HS", FilterType::HighShelf},
    {"HSC", FilterType::HighShelf},
    {"HP", FilterType::HighPass},
    {"LP", FilterType::LowPass},
    {"HPQ", FilterType::HighPassQ},
    {"LPQ", FilterType::LowPassQ},
}};

// "12dB" as one token, or "12" followed by "dB".
std::optional<double> SlopeAt(const std::vector<std::string_view>& t, std::size_t& i) {
    if (i >= t.size()) return std::nullopt;
    const std::string upper = Upper(t[i]);
    if (upper.size() > 2 && upper.ends_with("DB")) {
        if (auto v = NumberOfText(std::string_view(t[i]).substr(0, t[i].size() - 2))) {
            ++i;
            return v;
        }
    }
    if (i + 1 < t.size() && Upper(t[i + 1]) == "DB") {
        if (auto v = NumberOfText(t[i])) {
            i += 2;
            return v;
        }
    }
    return std::nullopt;
}

std::string LineText(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

// The Q of a peaking filter of bandwidth n octaves.
double QOfBandwidth(double octaves) {
    const double r = std::pow(2.0, octaves);
    return std::sqrt(r) / (r - 1);
}

std::optional<std::string> ReadFilter(std::string_view body, EqFilter& f, bool& none) {
    const std::vector<std::string_view> t = Tokens(body);
    std::size_t i = 0;
    if (t.empty()) return "a filter needs ON or OFF and a type";
    const std::string state = Upper(t[i++]);
    if (state != "ON" && state != "OFF")
        return "a filter starts with ON or OFF, not " + std::string(t[0]);
    f.on = state == "ON";
    if (i >= t.size()) return "a filter needs a type after " + state;
    const std::string word = Upper(t[i]);
    f.typeText = std::string(t[i++]);
    if (word == "NONE") {
        none = true;
        return std::nullopt;
    }
    const auto known = std::find_if(TypeWords.begin(), TypeWords.end(),
                                    [&](const TypeWord& w) { return w.word == word; });
    f.type = known == TypeWords.end() ? FilterType::Other : known->type;
    if (f.type == FilterType::LowShelf || f.type == FilterType::HighShelf) {
        if (auto slope = SlopeAt(t, i)) {
            f.typeText += " " + FixedText(*slope, std::floor(*slope) == *slope ? 0 : 1) + "dB";
            // REW's 12 dB/oct shelves are the plain ones; a 6 dB/oct shelf is another filter.
            if (word == "LS" || word == "HS") {
                if (*slope != 12) f.type = FilterType::Other;
            } else {
                f.slopeDb = slope;
            }
        }
    }

    while (i < t.size()) {
        const std::string key = Upper(t[i++]);
        std::string fault;
        auto number = [&]() -> std::optional<double> {
            if (i >= t.size()) return std::nullopt;
            const NumberRead v = ReadNumberText(t[i]);
            if (v.value)
                ++i;
            else if (t[i].find(',') != std::string_view::npos)
                fault = v.fault;
            return v.value;
        };
        auto needs = [&](const char* what) {
            return fault.empty() ? std::string(what) : std::string(what) + ": " + fault;
        };
        if (key == "FC") {
            f.frequency = number();
            if (!f.frequency) return needs("Fc needs a number");
            if (i < t.size() && Upper(t[i]) == "HZ") ++i;
        } else if (key == "GAIN") {
            f.gain = number();
            if (!f.gain) return needs("Gain needs a number");
            if (i < t.size() && Upper(t[i]) == "DB") ++i;
        } else if (key == "Q") {
            f.q = number();
            if (!f.q) return needs("Q needs a number");
        } else if (key == "BW") {
            if (i >= t.size() || Upper(t[i]) != "OCT") return "BW needs Oct and a number";
            ++i;
            const auto octaves = number();
            if (!octaves || *octaves <= 0) return needs("BW Oct needs a number above 0");
            f.q = QOfBandwidth(*octaves);
            // A bandwidth of thousands of octaves, or of almost none, has no Q to give.
            if (!std::isfinite(*f.q) || *f.q <= 0)
                return "BW Oct " + FixedText(*octaves, 2) + " gives no Q";
        } else {
            return "unexpected " + std::string(t[i - 1]);
        }
    }
    if (f.frequency && *f.frequency <= 0) return "Fc must be above 0 Hz";
    if (f.q && *f.q <= 0) return "Q must be above 0";
    const std::string& type = f.typeText;
    switch (f.type) {
        case FilterType::Peak:
            if (!f.frequency || !f.gain || !f.q) return type + " needs Fc, Gain and Q";
            break;
        case FilterType::LowShelf:
        case FilterType::HighShelf:
            if (!f.frequency || !f.gain) return type + " needs Fc and Gain";
            break;
        case FilterType::HighPass:
        case FilterType::LowPass:
            if (!f.frequency) return type + " needs Fc";
            break;
        case FilterType::HighPassQ:
        case FilterType::LowPassQ:
            if (!f.frequency || !f.q) return type + " needs Fc and Q";
            break;
        case FilterType::Other:
            break;
    }
    return std::nullopt;
}

std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}
std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string TypeTextOf(const EqFilter& f) {
    switch (f.type) {
        case FilterType::Peak:
            return "PK";
        case FilterType::LowShelf:
            return "LSC";
        case FilterType::HighShelf:
            return "HSC";
        case FilterType::HighPass:
            return "HP";
        case FilterType::LowPass:
            return "LP";
        case FilterType::HighPassQ:
            return "HPQ";
        case FilterType::LowPassQ:
            return "LPQ";
        case FilterType::Other:
            break;
    }
    return f.typeText;
}

std::string Utf8OfUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return std::uint32_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    constexpr std::uint32_t Replacement = 0xFFFD;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const std::uint32_t u = unit(at);
        if (u >= 0xD800 && u < 0xDC00 && at + 3 < bytes.size()) {
            const std::uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? Replacement : u);
    }
    return out;
}

// Text in UTF-16 without a mark: in the first line's characters, which are ASCII in every
// filter text, one byte of each pair is 0.
std::optional<bool> Utf16WithoutMark(std::string_view bytes) {
    const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 64);
    if (pairs < 2) return std::nullopt;
    std::size_t zeroHigh = 0, zeroLow = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        const char a = bytes[2 * k], b = bytes[2 * k + 1];
        if (a != 0 && b == 0) ++zeroHigh;
        if (a == 0 && b != 0) ++zeroLow;
    }
    // A few characters of the line may lie beyond ASCII.
    if (zeroLow == 0 && 4 * zeroHigh >= 3 * pairs) return false;  // little-endian
    if (zeroHigh == 0 && 4 * zeroLow >= 3 * pairs) return true;
    return std::nullopt;
}

}  // namespace

std::string EqFileText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf8OfUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf8OfUtf16(bytes.substr(2), true);
    if (const std::optional<bool> bigEndian = Utf16WithoutMark(bytes))
        return Utf8OfUtf16(bytes, *bigEndian);
    return std::string(bytes);
}

EqTextParse ParseEqText(std::string_view text) {
    EqTextParse out;
    int number = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        // LF, CR LF and a lone CR (old Mac editors) each end a line.
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(at, end - at);
        at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        ++number;
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);  // UTF-8 mark
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        const std::size_t colon = line.find(':');
        const std::string_view command =
            colon == std::string_view::npos ? line : line.substr(0, colon);
        const std::string_view body =
            colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
        if (colon != std::string_view::npos && IsFilterCommand(command)) {
            EqFilter f;
            f.line = number;
            bool none = false;
            f.channelSection = int(out.text.channelSections.size()) - 1;
            if (auto error = ReadFilter(body, f, none))
                out.errors.push_back({number, LineText(number, *error)});
            else if (!none)
                out.text.filters.push_back(f);
        } else if (colon != std::string_view::npos && Upper(Trim(command)) == "PREAMP") {
            const std::vector<std::string_view> t = Tokens(body);
            const NumberRead db = t.empty() ? NumberRead{} : ReadNumberText(t[0]);
            const bool tail = t.size() == 1 || (t.size() == 2 && Upper(t[1]) == "DB");
            if (!db.value || !tail) {
                const bool comma = !t.empty() && t[0].find(',') != std::string_view::npos;
                out.errors.push_back(
                    {number, LineText(number, comma ? "Preamp needs a number of dB: " + db.fault
                                                    : std::string("Preamp needs a number of dB"))});
            } else {
                out.text.preamp = out.text.preamp.value_or(0) + *db.value;
                if (out.text.preampLine == 0) out.text.preampLine = number;
            }
        } else if (colon != std::string_view::npos && Upper(Trim(command)) == "CHANNEL") {
            ChannelSection section{number, {}, std::string(line)};
            for (std::string_view name : Tokens(body)) section.channels.push_back(Upper(name));
            if (section.channels.size() == 1 && section.channels[0] == "ALL")
                section.channels.clear();
            out.text.channelSections.push_back(std::move(section));
            out.text.unfollowed.push_back({number, std::string(line)});
        } else if (colon != std::string_view::npos && IsUnfollowedCommand(command)) {
            if (Upper(Trim(command)) == "GRAPHICEQ" && out.text.graphicEqLine == 0)
                out.text.graphicEqLine = number;
            out.text.unfollowed.push_back({number, std::string(line)});
        }
        if (end == text.size()) break;
    }
    return out;
}

std::string FilterLine(const EqFilter& f, int number, EqFormat format) {
    const bool rew = format == EqFormat::Rew;
    const std::string gap = rew ? "  " : " ";
    std::string line = "Filter " +
                       (rew ? PadLeft(std::to_string(number), 2) : std::to_string(number)) + ": " +
                       (f.on ? "ON" : "OFF") + (rew && f.on ? "  " : " ");
    line += rew ? PadRight(TypeTextOf(f), 4) : TypeTextOf(f);
    std::vector<std::string> params;
    if (f.frequency) {
        const std::string fc = FixedText(*f.frequency, 1);
        params.push_back("Fc " + (rew ? PadLeft(fc, 7) : fc) + " Hz");
    }
    if (f.gain) {
        const std::string g = FixedText(*f.gain, 1);
        params.push_back("Gain " + (rew ? PadLeft(g, 5) : g) + " dB");
    }
    if (f.q) {
        const std::string q = FixedText(*f.q, 2);
        params.push_back("Q " + (rew ? PadLeft(q, 5) : q));
    }
    for (std::size_t i = 0; i < params.size(); ++i) line += (i == 0 ? " " : gap) + params[i];
    return line;
}

std::string WriteEqText(const std::vector<EqFilter>& filters, EqFormat format,
                        std::string_view title) {
    std::string out;
    if (format == EqFormat::Rew) {
        out += "Filter Settings file\n\nNotes: ";
        out += title;
        out += "\n\nEqualiser: Generic\n";
    } else {
        out += "# ";
        out += title;
        out += "\n";
    }
    int number = 0;
    for (const EqFilter& f : filters) out += FilterLine(f, ++number, format) + "\n";
    return out;
}

}  // namespace vantrel

#include "exchange/readable_settings.h"

#include <cstdint>
#include <map>
#include <set>

#include "exchange/utf8.h"
#include "params/block_table.h"
#include "params/parameter_names.h"

namespace vantrel {

namespace {

constexpr std::string_view FormatName = "vantrel-readable-settings";
constexpr std::string_view ModeNamePrefix = "Mode ";

// The mirror word and the scene of an image word; scene -1 where both scenes share it.
std::pair<int, int> MirrorWordOfImage(int block, int index) {
    if (block == Music) {
        if (index < 2) return {index, -1};
        return index < 2 + MusicSceneOffset ? std::pair{index, 0}
                                            : std::pair{index - MusicSceneOffset, 1};
    }
    const int last = IsValidBlock(block) ? Blocks[block].lastSceneWord : -1;
    if (index <= last) return {index & ~1, index & 1};
    return {index, -1};
}

bool IsModeName(const std::string& name) {
    return name.rfind(ModeNamePrefix, 0) == 0 && name.size() > 10 &&
           name.compare(name.size() - 5, 5, " name") == 0;
}

void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

// A small reader for the JSON we write: objects, arrays, strings, numbers, literals.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : t_(text) {}

    std::string error;

    bool ReadDocument(std::vector<ReadableSetting>& settings) {
        skip();
        if (!expect('{')) return false;
        bool found = false;
        if (peek() == '}') return fail("no \"settings\" object");
        while (true) {
            std::string key;
            skip();
            if (!readString(key)) return false;
            skip();
            if (!expect(':')) return false;
            skip();
            if (key == "settings") {
                // Two would merge into one that could not be written back as it was read.
                if (found) return fail("\"settings\" given twice");
                if (!readSettings(settings)) return false;
                found = true;
            } else if (!skipValue()) {
                return false;
            }
            skip();
            if (peek() == ',') {
                ++i_;
                continue;
            }
            if (!expect('}')) return false;
            break;
        }
        skip();
        if (i_ != t_.size()) return fail("text after the document");
        if (!found) return fail("no \"settings\" object");
        return true;
    }

  private:
    bool fail(const std::string& what) {
        if (error.empty()) error = "at character " + std::to_string(i_ + 1) + ": " + what;
        return false;
    }
    char peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
    void skip() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
            ++i_;
    }
    bool expect(char c) {
        if (peek() != c) return fail(std::string("expected '") + c + "'");
        ++i_;
        return true;
    }
    bool readHex4(std::uint32_t& v) {
        if (i_ + 4 > t_.size()) return fail("short \\u escape");
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= c - '0';
            else if (c >= 'a' && c <= 'f')
                v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v |= c - 'A' + 10;
            else
                return fail("bad \\u escape");
        }
        return true;
    }
    bool readString(std::string& out) {
        if (!expect('"')) return false;
        while (i_ < t_.size()) {
            const char c = t_[i_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= t_.size()) break;
            const char e = t_[i_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!readHex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        std::uint32_t low = 0;
                        if (i_ + 2 > t_.size() || t_[i_] != '\\' || t_[i_ + 1] != 'u')
                            return fail("lone surrogate");
                        i_ += 2;
                        if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF)
                            return fail("lone surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        return fail("lone surrogate");
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }
    bool readSettings(std::vector<ReadableSetting>& settings) {
        if (!expect('{')) return false;
        skip();
        if (peek() == '}') {
            ++i_;
            return true;
        }
        std::set<std::string> seen;
        while (true) {
            ReadableSetting s;
            skip();
            if (!readString(s.name)) return false;
            skip();
            if (!expect(':')) return false;
            skip();
            if (peek() != '"') return fail("the value of \"" + s.name + "\" is not a string");
            if (!readString(s.value)) return false;
            if (!seen.insert(s.name).second) return fail("\"" + s.name + "\" given twice");
            settings.push_back(std::move(s));
            skip();
            if (peek() == ',') {
                ++i_;
                continue;
            }
            return expect('}');
        }
    }
    bool skipValue(int depth = 0) {
        if (depth > 64) return fail("nested too deep");
        skip();
        const char c = peek();
        if (c == '"') {
            std::string ignored;
            return readString(ignored);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++i_;
            skip();
            if (peek() == close) {
                ++i_;
                return true;
            }
            while (true) {
                skip();
                if (c == '{') {
                    std::string key;
                    if (!readString(key)) return false;
                    skip();
                    if (!expect(':')) return false;
                }
                if (!skipValue(depth + 1)) return false;
                skip();
                if (peek() == ',') {
                    ++i_;
                    continue;
                }
                return expect(close);
            }
        }
        const std::size_t start = i_;
        while (i_ < t_.size() &&
               std::string_view("+-.0123456789eEtruefalsn").find(t_[i_]) != std::string_view::npos)
            ++i_;
        if (i_ == start) return fail("expected a value");
        return true;
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

std::vector<ReadableSetting> ReadableImage(const ImageArray& image,
                                           const std::vector<std::string>* modeNames) {
    std::vector<ReadableSetting> out;
    for (int block = 0; block < AudioBlockCount; ++block) {
        for (int i = 0; i < UploadWordCount(block); ++i) {
            const auto [word, scene] = MirrorWordOfImage(block, i);
            const std::string suffix = scene < 0 ? "" : scene == 0 ? " (Sing)" : " (Disco)";
            const int value = image[block][i];
            if (const ParameterName* p = FindParameter(MakeAddress(block, word)))
                out.push_back({p->name + suffix, ParameterValueText(*p, value)});
            else
                out.push_back(
                    {std::string(Blocks[block].name) + " word " + std::to_string(word) + suffix,
                     std::to_string(value)});
        }
    }
    if (modeNames)
        for (std::size_t m = 0; m < modeNames->size(); ++m)
            out.push_back(
                {std::string(ModeNamePrefix) + std::to_string(m + 1) + " name", (*modeNames)[m]});
    return out;
}

std::string ReadableSettingsJson(const std::vector<ReadableSetting>& settings) {
    std::string out = "{\n  \"program\": \"Vantrel En\",\n  \"format\": ";
    AppendEscaped(out, FormatName);
    out += ",\n  \"version\": 1,\n  \"settings\": {";
    for (std::size_t i = 0; i < settings.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        AppendEscaped(out, settings[i].name);
        out += ": ";
        AppendEscaped(out, settings[i].value);
    }
    out += settings.empty() ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

ReadableParse ParseReadableSettings(std::string_view json) {
    ReadableParse out;
    // A file saved again by Windows Notepad starts with the UTF-8 mark.
    if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);
    JsonReader reader(json);
    if (!reader.ReadDocument(out.settings)) {
        out.settings.clear();
        out.error = reader.error;
    }
    return out;
}

std::vector<SettingDifference> CompareSettings(const std::vector<ReadableSetting>& first,
                                               const std::vector<ReadableSetting>& second) {
    std::map<std::string, const std::string*, std::less<>> a, b;
    bool aNames = false, bNames = false;
    for (const ReadableSetting& s : first)
        a.emplace(s.name, &s.value), aNames |= IsModeName(s.name);
    for (const ReadableSetting& s : second)
        b.emplace(s.name, &s.value), bNames |= IsModeName(s.name);
    const bool modeNames = aNames && bNames;
    std::vector<SettingDifference> out;
    for (const ReadableSetting& s : first) {
        if (IsModeName(s.name) && !modeNames) continue;
        const auto other = b.find(s.name);
        if (other == b.end())
            out.push_back({s.name, s.value, std::nullopt});
        else if (*other->second != s.value)
            out.push_back({s.name, s.value, *other->second});
    }
    for (const ReadableSetting& s : second) {
        if (IsModeName(s.name) && !modeNames) continue;
        if (!a.count(s.name)) out.push_back({s.name, std::nullopt, s.value});
    }
    return out;
}

std::string DifferencesText(const std::vector<SettingDifference>& differences,
                            std::string_view firstTitle, std::string_view secondTitle) {
    std::string out;
    out += "Compare: ";
    out += firstTitle;
    out += " -> ";
    out += secondTitle;
    out += "\n";
    if (differences.empty()) return out + "No setting differs.\n";
    out += std::to_string(differences.size()) +
           (differences.size() == 1 ? " setting differs:\n" : " settings differ:\n");
    for (const SettingDifference& d : differences)
        out += d.name + ": " + d.first.value_or("(missing)") + " -> " +
               d.second.value_or("(missing)") + "\n";
    return out;
}

}  // namespace vantrel

#include "sim/unit_state_json.h"

#include <cstdio>

namespace vantrel {

namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c >= 0x7F) {
            // Names hold single bytes; anything outside printable ASCII is shown by its code.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

template <typename Words>
std::string JsonWords(const Words& words, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(words[i]);
    }
    return out + "]";
}

}  // namespace

std::string UnitStateJson(const UnitState& state) {
    std::string out = "{\n";
    out += "  \"scene\": " + std::to_string(state.Scene()) + ",\n";
    out += "  \"currentMode\": " + std::to_string(state.CurrentMode()) + ",\n";
    out += "  \"blocks\": [\n";
    for (int block = 0; block < AudioBlockCount; ++block) {
        out += "    " + JsonWords(state.blocks[block], UploadWordCount(block));
        out += block + 1 < AudioBlockCount ? ",\n" : "\n";
    }
    out += "  ],\n";
    out += "  \"system\": " + JsonWords(state.system, SystemWordCount) + ",\n";
    out += "  \"modeNames\": [";
    for (int mode = 0; mode < ModeCount; ++mode) {
        if (mode > 0) out += ", ";
        out += JsonString(state.modes[mode].name);
    }
    out += "],\n";
    char id[2 * IdentificationBytes + 1];
    std::snprintf(id, sizeof id, "%02X%02X%02X%02X", state.identification[0],
                  state.identification[1], state.identification[2], state.identification[3]);
    out += "  \"identification\": \"" + std::string(id) + "\",\n";
    out +=
        "  \"systemPasswordSet\": " + std::string(state.systemPassword.empty() ? "false" : "true") +
        ",\n";
    out += "  \"keyLockPasswordSet\": " +
           std::string(state.keyLockPassword.empty() ? "false" : "true") + "\n";
    out += "}\n";
    return out;
}

}  // namespace vantrel

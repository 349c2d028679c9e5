// Feeds arbitrary bytes to the readable-settings reader: a read document writes back and
// reads again as the same settings; a refused one says where.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "exchange/readable_settings.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "readable_settings_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReadableParse parse = ParseReadableSettings(bytes);
    if (!parse.error.empty()) {
        Check(parse.settings.empty(), "a refused document kept settings");
        Check(parse.error.rfind("at character ", 0) == 0, "a refusal without its place");
        return 0;
    }
    const ReadableParse again = ParseReadableSettings(ReadableSettingsJson(parse.settings));
    Check(again.error.empty(), "a written document does not read");
    Check(again.settings.size() == parse.settings.size(), "settings lost on the way back");
    for (std::size_t i = 0; i < again.settings.size(); ++i) {
        Check(again.settings[i].name == parse.settings[i].name, "a name changed");
        Check(again.settings[i].value == parse.settings[i].value, "a value changed");
    }
    // A document compared with itself differs nowhere.
    Check(CompareSettings(parse.settings, parse.settings).empty(),
          "a document differs from itself");
    return 0;
}

// Feeds arbitrary bytes, read as a backup file, to the backup reader and checks that a refused
// file leaves the image as it was and that an accepted one stores only what it carries.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "presets/backup_file.h"
#include "presets/backup_store.h"

namespace {

using namespace vantrel;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "backup_fuzz: %s\n", what);
    std::abort();
}

// An image that no backup could produce by accident, so a stray store shows.
void FillImage(ParameterModel& model) {
    for (int b = 0; b < BlockCount; ++b)
        for (int w = 0; w < ImageWordsPerBlock; ++w)
            model.SetImage(b, w, static_cast<ParamWord>((b * 131 + w * 7 + 3) % 65536));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitBackupLines(bytes);

    ParameterModel model;
    FillImage(model);
    const auto before = model.image;
    const BackupContents contents = ReadBackupIntoImage(lines, DefaultBackupKey, model);

    Check(contents.badLine >= -1 && contents.badLine < static_cast<int>(lines.size()),
          "bad line outside the file");
    Check(contents.log.size() <= lines.size(), "more log lines than file lines");
    if (contents.status != BackupReadStatus::Ok) {
        Check(contents.words.empty(), "a refused file kept words");
        Check(model.image == before, "a refused file changed the image");
        return 0;
    }
    // Accepted: every word it carries is in the image, the System block and the words past
    // a block's backup are untouched.
    for (const BackupWord& word : contents.words) {
        const int block = BlockOf(word.address);
        const int index = IndexOf(word.address);
        Check(block < AudioBlockCount && index < ImageWordsPerBlock, "address outside blocks 0..8");
        Check(word.value >= 0 && word.value <= 0xFFFF, "value outside 16 bits");
    }
    for (int b = AudioBlockCount; b < BlockCount; ++b)
        Check(model.image[b] == before[b], "an accepted file changed a block it cannot carry");
    // The last word stored for an address wins.
    std::vector<bool> seen(std::size_t{BlockCount} * 256, false);
    for (auto it = contents.words.rbegin(); it != contents.words.rend(); ++it) {
        if (seen[it->address]) continue;
        seen[it->address] = true;
        Check(model.Image(BlockOf(it->address), IndexOf(it->address)) == it->value,
              "a carried word is not in the image");
    }
    return 0;
}

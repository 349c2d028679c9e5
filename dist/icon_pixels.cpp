// Build step: one size of the program's icon as the pixels the window takes (premultiplied
// ARGB32, in this machine's byte order), so that the program never decodes a PNG. They are
// kept as runs of 32-bit words: a word with the top bit set is a run of (word & 0x7fffffff)
// copies of the next word, any other word n is followed by n pixels as they are. A flat icon
// keeps a fifth of its pixels so, and unpacks at memory speed. Usage: icon_pixels IN.png OUT
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: icon_pixels IN.png OUT\n", stderr);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull() || picture.width() != picture.height()) {
        std::fprintf(stderr, "icon_pixels: %s is not a square picture\n", argv[1]);
        return 1;
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto* px = reinterpret_cast<const std::uint32_t*>(pixels.constBits());
    const size_t n = size_t(pixels.width()) * size_t(pixels.height());
    std::vector<std::uint32_t> runs;
    size_t literal = 0;  // where the open literal's count word is, or 0 for none
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j < n && px[j] == px[i]) ++j;
        if (j - i >= 3) {
            runs.push_back(0x80000000U | std::uint32_t(j - i));
            runs.push_back(px[i]);
            literal = 0;
        } else {
            if (!literal) {
                runs.push_back(0);
                literal = runs.size();
            }
            for (size_t k = i; k < j; ++k) runs.push_back(px[k]);
            runs[literal - 1] += std::uint32_t(j - i);
        }
        i = j;
    }
    const qint64 bytes = qint64(runs.size()) * qint64{sizeof(std::uint32_t)};
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(runs.data()), bytes) != bytes) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

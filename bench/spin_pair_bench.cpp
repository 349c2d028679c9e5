// What the window's 144 spin pairs cost: instructions to make, show (polish and first paint)
// and destroy them, and the heap they hold, against as many bare widgets of the same sizes.
// Usage: spin_pair_bench pairs|plain   (under callgrind each step is dumped on its own:
// "make", "show" and "destroy"; scripts/bench-spin-pairs.sh prints them)
#include <malloc.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "widgets/spin_buttons.h"

namespace {

constexpr int Pairs = 144;

size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void Process() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool pairs = argc > 1 && std::strcmp(argv[1], "pairs") == 0;
    // One pair of each kind first, in a window of its own, so that what every first one
    // loads is not counted.
    auto make = [&](QWidget* window, int i) -> QWidget* {
        const int x = 4 + (i % 24) * 46;
        const int y = 4 + (i / 24) * 40;
        const QString name = QStringLiteral("Spin%1").arg(i);
        if (!pairs) {
            auto* w = new QWidget(window);
            w->setObjectName(name);
            w->setGeometry(x, y, 16, 20);
            return w;
        }
        auto* spin = new vantrel::SpinButtons(name, i % 2 ? Qt::Horizontal : Qt::Vertical, window);
        spin->setToolTips(QStringLiteral("Value %1, 0 to 100").arg(i));
        spin->setAccessibleBase(QStringLiteral("Value %1").arg(i));
        spin->setGeometry(x, y, i % 2 ? 26 : 16, i % 2 ? 15 : 20);
        return spin;
    };
    {
        QWidget first;
        first.resize(200, 100);
        make(&first, 0);
        make(&first, 1);
        first.show();
        Process();
    }
    Process();

    // As the window builds them: made, then shown with the window.
    auto* window = new QWidget;
    window->resize(1131, 659);
    const size_t before = HeapInUse();
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < Pairs; ++i) make(window, i);
    CALLGRIND_DUMP_STATS_AT("make");
    const size_t afterMake = HeapInUse();
    window->show();
    Process();
    CALLGRIND_DUMP_STATS_AT("show");
    const size_t afterShow = HeapInUse();
    delete window;
    Process();
    CALLGRIND_DUMP_STATS_AT("destroy");
    // The window's backing store is in the heap after the showing: compare the two kinds.
    std::printf("%s: heap after making %.1f KB, after showing %.1f KB, per control %.0f bytes\n",
                pairs ? "pairs" : "plain", double(afterMake - before) / 1024,
                double(afterShow - before) / 1024, double(afterMake - before) / Pairs);
    return 0;
}

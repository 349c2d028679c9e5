// What the window's 144 spin pairs cost: instructions to make, show (polish and first paint)
// and destroy them, and the heap they hold, against as many bare widgets of the same sizes.
// Usage: spin_pair_bench pairs|plain   (run under callgrind for the instructions of each step:
// the steps are dumped as "make", "show" and "destroy"; without it, only the heap is printed)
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
    QWidget window;
    window.resize(1131, 659);
    // One pair of each kind first, so that what every first one loads is not counted.
    auto make = [&](int i) -> QWidget* {
        const int x = 4 + (i % 24) * 46;
        const int y = 4 + (i / 24) * 40;
        const QString name = QStringLiteral("Spin%1").arg(i);
        if (!pairs) {
            auto* w = new QWidget(&window);
            w->setObjectName(name);
            w->setGeometry(x, y, 16, 20);
            return w;
        }
        auto* spin = new vantrel::SpinButtons(name, i % 2 ? Qt::Horizontal : Qt::Vertical, &window);
        spin->setToolTips(QStringLiteral("Value %1, 0 to 100").arg(i));
        spin->setAccessibleBase(QStringLiteral("Value %1").arg(i));
        spin->setGeometry(x, y, i % 2 ? 34 : 16, i % 2 ? 14 : 20);
        return spin;
    };
    make(-2);
    make(-1);
    window.show();
    Process();

    QList<QWidget*> made;
    const size_t before = HeapInUse();
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < Pairs; ++i) made << make(i);
    CALLGRIND_DUMP_STATS_AT("make");
    const size_t afterMake = HeapInUse();
    for (QWidget* w : made) w->show();
    window.update();
    Process();
    CALLGRIND_DUMP_STATS_AT("show");
    const size_t afterShow = HeapInUse();
    qDeleteAll(made);
    Process();
    CALLGRIND_DUMP_STATS_AT("destroy");
    std::printf("%s: heap per control after making %.0f bytes, after showing %.0f bytes\n",
                pairs ? "pairs" : "plain", double(afterMake - before) / Pairs,
                double(afterShow - before) / Pairs);
    return 0;
}

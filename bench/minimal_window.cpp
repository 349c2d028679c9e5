// The floor for the start-up benchmark: the least a Qt Widgets program does to show a
// window of the editor's size.
#include <QApplication>
#include <QWidget>

#include "app/first_frame_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantrel En"));
    window.resize(1131, 659);
    window.show();
    vantrel::WatchFirstFrameIfAsked(window);
    return QApplication::exec();
}

// The floor for the start-up benchmark: the least a Qt Widgets program does to show a
// window of the editor's size that draws text (one label).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "app/first_frame_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantrel En"));
    window.resize(1131, 659);
    QLabel label(QStringLiteral("Vantrel En"), &window);
    label.move(8, 6);
    window.show();
    vantrel::WatchFirstFrameIfAsked(window);
    return QApplication::exec();
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryFile>

// UI suites run on the offscreen platform so they need no display. Its screen is made the
// size of a common laptop's (the platform's own is 800 x 600), so that the window opens at
// its design size as it does on a real desktop; tests of smaller screens give their own.
int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QTemporaryFile screens;  // read by the platform at start; kept until the end
    if ((platform.isEmpty() || platform == "offscreen") && screens.open()) {
        screens.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1400,)"
                      R"( "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

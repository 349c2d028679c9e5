#pragma once

// The window, the link form and the status dialog wired as the program wires them, with
// the simulated unit on a pseudo-terminal and message boxes that record what they showed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>

#include "app/form_link_host.h"
#include "app/main_window.h"
#include "app/qt_message_boxes.h"
#include "app/status_dialog.h"
#include "link_qt/link_form.h"
#include "sim/pty_unit_server.h"

namespace vantrel::testing {

class RecordingBoxes : public MessageBoxes {
  public:
    void Inform(const QString& title, const QString& text) override {
        shown << title + QLatin1Char('|') + text;
    }
    bool Ask(const QString&, const QString&) override { return true; }
    QStringList shown;
};

class LinkedWindowTest : public ::testing::Test {
  protected:
    LinkedWindowTest() { host.setStatusDialog(&statusDialog); }

    // The simulated unit on its pseudo-terminal; unpaced unless asked.
    void StartUnit(bool paced = false) {
        PtyUnitServerOptions options;
        options.faults.paced = paced;
        ASSERT_TRUE(unit.Start(options)) << unit.LastError();
    }
    // The window as the program wires it, shown (which presses "Connect"), until connected.
    void ShowConnectedWindow(bool paced = false) {
        StartUnit(paced);
        ConnectWindowToLink(mainWindow, linkForm, {QString::fromStdString(unit.PortPath())});
        mainWindow.show();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return linkForm.vars.linkState == LinkConnected; }, 20000))
            << mainWindow.LinkLabel->text().toStdString();
    }

    ParameterModel model;
    DeviceTexts texts;
    RecordingBoxes boxes;
    MainWindow mainWindow{model};
    FormLinkHost host{mainWindow, boxes};
    LinkForm linkForm{model, texts, host, boxes};
    StatusDialog statusDialog{&mainWindow};
    PtyUnitServer unit;
};

}  // namespace vantrel::testing

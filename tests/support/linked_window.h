#pragma once

// The window, the link form and the status dialog wired as the program wires them, with
// the simulated unit on a pseudo-terminal and message boxes that record what they showed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>

#include "app/form_link_host.h"
#include "app/message_boxes.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "app/tform3.h"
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
    LinkedWindowTest() { host.setStatusDialog(&form2); }

    // The simulated unit on its pseudo-terminal; unpaced unless asked.
    void StartUnit(bool paced = false) {
        PtyUnitServerOptions options;
        options.faults.paced = paced;
        ASSERT_TRUE(unit.Start(options)) << unit.LastError();
    }
    // The window as the program wires it, shown (which presses "Connect"), until connected.
    void ShowConnectedWindow(bool paced = false) {
        StartUnit(paced);
        ConnectWindowToLink(form1, form3, {QString::fromStdString(unit.PortPath())});
        form1.show();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return form3.vars.linkState == LinkConnected; }, 20000))
            << form1.LinkLabel->text().toStdString();
    }

    ParameterModel model;
    DeviceTexts texts;
    RecordingBoxes boxes;
    TForm1 form1{model};
    FormLinkHost host{form1, boxes};
    TForm3 form3{model, texts, host, boxes};
    TForm2 form2{&form1};
    PtyUnitServer unit;
};

}  // namespace vantrel::testing

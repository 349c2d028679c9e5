// While the link talks to a unit, the title bar and the task bar name its port and its
// management code (and the site kept for that code).
#include <gtest/gtest.h>

#include <QLabel>

#include "app/form_link_host.h"
#include "app/main_window.h"
#include "link/link_texts.h"
#include "link_qt/message_boxes.h"

namespace vantrel {
namespace {

struct SilentBoxes : MessageBoxes {
    void Inform(const QString&, const QString&) override {}
    bool Ask(const QString&, const QString&) override { return false; }
};

TEST(ConnectedUnitTest, TitleNamesPortAndUnitOnlyWhileTheLinkTalksToIt) {
    ParameterModel model;
    MainWindow form(model);
    SilentBoxes boxes;
    FormLinkHost host(form, boxes);
    std::string code;
    host.unitCode = [&code] { return code; };
    host.siteName = [](const QString& c) {
        return c == QLatin1String("1A2B3C4D") ? QStringLiteral("Hall 2") : QString();
    };

    host.SetStatusText(linktext::Searching);
    host.NotePortTried("/dev/ttyS0", "not found");
    host.NotePortTried("/dev/ttyUSB0", "");
    host.SetStatusText(linktext::Linking);
    EXPECT_TRUE(form.UnitLabel->text().isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel En"));

    // The download first: the port is known, the code not yet.
    host.SetStatusText(linktext::Loading);
    EXPECT_EQ(form.UnitLabel->text(), QStringLiteral("/dev/ttyUSB0"));

    code = "1A2B3C4D";
    host.SetStatusText(linktext::Connected);
    EXPECT_EQ(form.UnitLabel->text(), QString::fromUtf8("/dev/ttyUSB0 · unit 1A2B3C4D · Hall 2"));
    EXPECT_EQ(form.windowTitle(),
              QString::fromUtf8("Vantrel En — /dev/ttyUSB0 · unit 1A2B3C4D · Hall 2"));
    EXPECT_TRUE(form.UnitLabel->isVisibleTo(&form));

    code = "00FF00FF";  // no site kept for it
    host.SetStatusText(linktext::Saving);
    EXPECT_EQ(form.UnitLabel->text(), QString::fromUtf8("/dev/ttyUSB0 · unit 00FF00FF"));

    host.SetStatusText(linktext::Lost);
    EXPECT_TRUE(form.UnitLabel->text().isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel En"));
}

}  // namespace
}  // namespace vantrel

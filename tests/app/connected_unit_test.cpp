// While the link talks to a unit, the title bar and the task bar name its port and its
// management code (and the site kept for that code).
#include <gtest/gtest.h>

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include "app/form_link_host.h"
#include "app/main_window.h"
#include "link/link_texts.h"
#include "link_qt/message_boxes.h"
#include "link_qt/site_file.h"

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

// The site file's name for a unit wins over the site name kept in the settings, which still
// names the units the file does not know.
TEST(ConnectedUnitTest, TheSiteFilesNameWinsOverTheSettingsSiteName) {
    QTemporaryDir temp;
    QSettings settings(temp.filePath(QStringLiteral("t.conf")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("sites/01A200FF"), QStringLiteral("Old hall"));
    settings.setValue(QStringLiteral("sites/0000BEEF"), QStringLiteral("Bar"));
    const SiteFile site{{{"Room 7", "/dev/ttyUSB0", "01A200FF"}}};
    struct Case {
        const char* code;
        const SiteFile* site;
        const char* name;
    };
    for (const Case& c : {Case{"01A200FF", &site, "Room 7"}, Case{"01a200ff", &site, "Room 7"},
                          Case{"0000BEEF", &site, "Bar"}, Case{"01A200FF", nullptr, "Old hall"},
                          Case{"12345678", &site, ""}})
        EXPECT_EQ(UnitNameFor(QLatin1String(c.code), c.site, settings), QLatin1String(c.name))
            << c.code << (c.site ? " with the site file" : " without");
}

}  // namespace
}  // namespace vantrel

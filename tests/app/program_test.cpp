// The program's answers that need no display, and the names it files its settings under.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <ostream>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program_metadata.h"

namespace vantrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// exitCode is the program's own code after a normal exit, -2 after a crash, and -1 when it did not
// start or did not finish in time.
struct EditorRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The editor as a user on a machine without a display starts it.
EditorRun RunEditor(const QStringList& arguments, bool offscreen = false) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed from a copy of the environment, so the run is the same on a desktop and on a build
    // machine. The offscreen setting has to be inserted after this loop, which would otherwise
    // delete it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (offscreen) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VANTREL_EN_BINARY), arguments);
    EditorRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed process to end, since a QProcess should not be destroyed while its
        // child is running.
        process.waitForFinished();
        return run;
    }
    // QProcess's exit code means something only after a normal exit; -2 keeps a crash from passing
    // as a real answer.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

const QString Version = QStringLiteral("Vantrel En " VANTREL_PROJECT_VERSION "\n");

struct AnswerCase {
    const char* name;
    QStringList arguments;
    const char* expected;  // a part of the text on standard output
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase. Failures then show the command line instead of raw bytes.
void PrintTo(const AnswerCase& answer, std::ostream* out) {
    *out << answer.arguments.join(QLatin1Char(' ')).toStdString();
}

class AnswersWithoutDisplay : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswersWithoutDisplay, ExitsCleanlyWithTheText) {
    const EditorRun run = RunEditor(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_THAT(run.out.toStdString(), HasSubstr(GetParam().expected));
}

// The last argument names each test after its case instead of numbering it, so the names must be
// unique and use only characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Editor, AnswersWithoutDisplay,
    ::testing::Values(
        AnswerCase{"HelpNamesThePortOption", {QStringLiteral("--help")}, "--port <NAME>"},
        AnswerCase{"ShortHelpGivesTheUsage", {QStringLiteral("-h")}, "Usage: vantrel-en [options]"},
        AnswerCase{"HelpNamesTheDemo", {QStringLiteral("--help")}, "--demo"},
        // Qt's own options in front do not hide the question.
        AnswerCase{"HelpAfterAQtOption",
                   {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")},
                   "--port <NAME>"},
        AnswerCase{
            "ShortVersion", {QStringLiteral("-v")}, "Vantrel En " VANTREL_PROJECT_VERSION "\n"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(ProgramTest, VersionIsTheProjects) {
    const EditorRun run = RunEditor({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0);
    // Compares the whole output, unlike the -v case above, so an extra line before or after the
    // version fails.
    EXPECT_EQ(run.out, Version);
}

TEST(ProgramTest, TitleCarriesTheProjectsVersion) {
    ParameterModel model;
    MainWindow form(model);
    EXPECT_EQ(form.TitleLabel->text(), QStringLiteral("* Vantrel En " VANTREL_PROJECT_VERSION "*"));
}

TEST(ProgramTest, UnknownOptionIsStillRefusedWithItsName) {
    // Runs on the offscreen platform so that the missing display cannot be what ends the program;
    // the refusal is expected on standard error with code 1.
    const EditorRun run = RunEditor({QStringLiteral("--no-such-option")}, /*offscreen=*/true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err.toStdString(), HasSubstr("Unknown option 'no-such-option'"));
}

// Options Qt takes for itself, and our own, start the program: no early answer.
TEST(ProgramTest, OtherArgumentsLeaveTheStartToTheWindow) {
    // Each list begins with the program's name, as argv does. In the third, --help is the value of
    // --port and so must not count as a request for help.
    const QStringList cases[] = {
        {QStringLiteral("vantrel-en")},
        {QStringLiteral("vantrel-en"), QStringLiteral("--demo")},
        {QStringLiteral("vantrel-en"), QStringLiteral("--port"), QStringLiteral("--help")},
        {QStringLiteral("vantrel-en"), QStringLiteral("-reverse")},
        {QStringLiteral("vantrel-en"), QStringLiteral("-stylesheet"), QStringLiteral("a.qss")},
    };
    for (const QStringList& arguments : cases)
        EXPECT_FALSE(AnswerWithoutDisplay(arguments).has_value()) << arguments.join(' ').toStdString();
}

TEST(ProgramTest, SettingsGoUnderTheOrganisation) {
    // Must come before QSettings(), whose default constructor takes the organisation and program
    // names set on the application. The expected text stops at the dot because the file's
    // extension depends on the platform.
    SetProgramMetadata();
    const std::string file = QSettings().fileName().toStdString();
    EXPECT_THAT(file, HasSubstr("/Vantrel/Vantrel En."));
    EXPECT_THAT(file, Not(HasSubstr("Unknown Organization")));
}

// The window's icon is made at build time from the PNGs the package installs: each size must
// keep every pixel of its picture.
TEST(ProgramTest, IconComesInEverySizeThatShipsWithThePicturesPixels) {
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // Checked before the pixels, because QIcon can scale a larger picture down to a size it
        // lacks.
        ASSERT_TRUE(sizes.contains(QSize(size, size))) << size;
        const QImage shipped =
            QImage(QStringLiteral(VANTREL_ICON_DIR "/vantrel-en-%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // QImage reports an unreadable file only by being null, so a missing PNG is caught here
        // and not as a pixel difference.
        ASSERT_FALSE(shipped.isNull()) << size;
        // Both sides are converted to one format so that a difference in storage does not count as
        // a difference in the picture.
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  shipped)
            << size;
    }
}

}  // namespace
}  // namespace vantrel

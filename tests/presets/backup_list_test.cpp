#include "presets_view/backup_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "tests/presets/backup_damage_cases.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"

namespace vantrel {
namespace {

class BackupListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        form.onBuildBindings();
        BackupList& list = backups();
        list.ask = [this](const QString& title, const QString& text) {
            asked << title + QLatin1Char('|') + text;
            return answer;
        };
        // OK / Cancel: marked, so a test sees which kind of box asked.
        list.confirm = [this](const QString& title, const QString& text) {
            asked << QStringLiteral("ok/cancel ") + title + QLatin1Char('|') + text;
            return answer;
        };
        list.informPlain = [this](const QString& text) { shown << text; };
        list.inform = [this](const QString& title, const QString& text) {
            shown << title + QLatin1Char('|') + text;
        };
        list.upload = [this] { ++uploads; };
        list.PrepareBackupStore(dir.path(), QString());
        list.ListBackups();
        FillImage(7);
    }

    BackupList& backups() { return form.backupList(); }
    QTableWidget* table() {
        return form.findChild<QTableWidget*>(QStringLiteral("ValueListEditor1"));
    }
    EditBox* fileEdit() { return form.findChild<EditBox*>(QStringLiteral("FileEdit")); }
    void click(const char* button) {
        QTest::mouseClick(form.findChild<BitmapButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    void saveAs(const QString& name) {
        fileEdit()->setText(name);
        click("RzBmpButton120");
    }
    void uploadFrom(const QString& name) {
        fileEdit()->setText(name);
        click("RzBmpButton119");
    }
    void FillImage(int seed) {
        for (int b = 0; b < BlockCount; ++b)
            for (int w = 0; w < ImageWordsPerBlock; ++w)
                model.SetImage(b, w, (seed + 37 * b + 3 * w) % 700);
    }
    std::filesystem::path fileOf(const QString& name) {
        return backups().folder() / PathFromUtf8((name + QStringLiteral(".Nddt")).toStdString());
    }

    QTemporaryDir dir;
    ParameterModel model;
    MainWindow form{model};
    QStringList asked;
    QStringList shown;
    bool answer = true;
    int uploads = 0;
};

TEST_F(BackupListTest, SavedFileUploadsBackIntoTheImage) {
    const ImageArray saved = model.image;
    saveAs(QStringLiteral("Party"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(backups().folder(),
              std::filesystem::path(dir.path().toStdU16String()) / "Mode" / "DSP MODE");
    EXPECT_TRUE(std::filesystem::exists(fileOf(QStringLiteral("Party"))));
    EXPECT_EQ(backups().backupNames(), QStringList{QStringLiteral("Party")});
    ASSERT_EQ(table()->rowCount(), 1);
    EXPECT_EQ(table()->item(0, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(table()->item(0, 1)->text(), QStringLiteral("Party"));

    FillImage(300);
    const ImageArray changed = model.image;
    uploadFrom(QStringLiteral("Party"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Confirm|Load Mode：Party ?")});
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(uploads, 1);
    for (int b = 0; b < BlockCount; ++b)
        for (int w = 0; w < ImageWordsPerBlock; ++w) {
            const bool carried = b < AudioBlockCount && w <= LastBackupWord(b);
            EXPECT_EQ(model.Image(b, w), carried ? saved[b][w] : changed[b][w]) << b << "/" << w;
        }
    EXPECT_EQ(form.LogMemo->blockCount(), 513);
}

TEST_F(BackupListTest, UploadAnsweredNoReadsNothing) {
    saveAs(QStringLiteral("Party"));
    FillImage(300);
    const ImageArray changed = model.image;
    answer = false;
    uploadFrom(QStringLiteral("Party"));
    EXPECT_EQ(model.image, changed);
    EXPECT_EQ(uploads, 0);
}

TEST_F(BackupListTest, OnlyTheExactNameAsksBeforeOverwriting) {
    saveAs(QStringLiteral("live"));
    ASSERT_TRUE(asked.isEmpty());
    saveAs(QStringLiteral("Live"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(backups().backupNames(),
              (QStringList{QStringLiteral("Live"), QStringLiteral("live")}));

    FillImage(300);
    answer = false;
    saveAs(QStringLiteral("Live"));
    EXPECT_EQ(asked,
              QStringList{QStringLiteral("ok/cancel *prompt*|File already exists, overwrite it?")});
    answer = true;
    uploadFrom(QStringLiteral("Live"));
    EXPECT_EQ(model.Image(Music, 0), 7) << "the cancelled save wrote the file";

    asked.clear();
    FillImage(300);
    saveAs(QStringLiteral("Live"));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(fileEdit()->text(), QStringLiteral("Live"));
    FillImage(9);
    uploadFrom(QStringLiteral("Live"));
    EXPECT_EQ(model.Image(Music, 0), 300 % 700);
}

TEST_F(BackupListTest, DamagedFilesPromptOnceAndLeaveTheImage) {
    const std::vector<std::string> good = BuildBackupLines(model, DefaultBackupKey);
    FillImage(300);
    const ImageArray before = model.image;
    for (const testing::DamageCase& c : testing::DamageCases()) {
        std::vector<std::string> plain = good;
        if (c.onPlain) c.onPlain(plain);
        std::vector<std::string> stored;
        for (const std::string& line : plain)
            stored.push_back(ScrambleLine(line, DefaultBackupKey));
        if (c.onStored) c.onStored(stored);
        ASSERT_EQ(WriteBackup(backups().folder(), "Damaged", stored), BackupFileResult::Ok);
        shown.clear();
        EXPECT_FALSE(backups().ReadBackup(QStringLiteral("Damaged"))) << c.what;
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.prompt)}) << c.what;
        EXPECT_EQ(model.image, before) << c.what;
    }
    EXPECT_EQ(uploads, 0);
}

TEST_F(BackupListTest, FileWithALongerExtensionIsListedWholeAndNotFound) {
    std::ofstream(backups().folder() / "x.Nddt1") << "0\r\n";
    backups().ListBackups();
    EXPECT_EQ(backups().backupNames(), QStringList{QStringLiteral("x.Nddt1")});
    ASSERT_EQ(table()->rowCount(), 1);
    backups().BackupTableClick(0);
    EXPECT_EQ(fileEdit()->text(), QStringLiteral("x.Nddt1"));
    click("RzBmpButton119");
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("文件不存在")});

    shown.clear();
    backups().promptLanguage = 0;
    backups().promptPresentation = 1;
    backups().ReadBackup(QStringLiteral("x.Nddt1"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("*Prompt*|File not find!")});
}

// With no backup chosen there is nothing to ask about: the box says what to do instead.
TEST_F(BackupListTest, UploadWithNoBackupChosenSaysToChooseOne) {
    for (const QString& none : {QString(), QStringLiteral("  ")}) {
        shown.clear();
        asked.clear();
        uploadFrom(none);
        EXPECT_EQ(shown,
                  QStringList{QStringLiteral("*Prompt*|Choose a backup in the list first.")});
        EXPECT_TRUE(asked.isEmpty());
    }
    EXPECT_EQ(uploads, 0);
}

TEST_F(BackupListTest, NamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"../Party", "a/b", "..", "a\\b", "CON", "nul.x", "Com3"}) {
        shown.clear();
        saveAs(QString::fromUtf8(name));
        EXPECT_EQ(shown, QStringList{QString::fromUtf8("文件名无效!")}) << name;
        uploadFrom(QString::fromUtf8(name));
        EXPECT_EQ(shown.size(), 2) << name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("Mode")});
    EXPECT_EQ(uploads, 0);
}

TEST_F(BackupListTest, ListIsReadOnlyAndARowClickFillsTheName) {
    EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), QStringLiteral("      Number"));
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(),
              QStringLiteral("                   （Computer）Date Name"));
    saveAs(QStringLiteral("alpha"));
    saveAs(QStringLiteral("beta"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    backups().ListBackups();
    const QRect second = table()->visualItemRect(table()->item(1, 1));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(fileEdit()->text(), QStringLiteral("beta"));
    EXPECT_TRUE(fileEdit()->hasFocus());

    // Typing would search the rows (and so move the selection) if it reached the list.
    table()->setCurrentCell(0, 1);
    table()->setFocus();
    QTest::keyClicks(table(), QStringLiteral("b"));
    EXPECT_EQ(table()->currentRow(), 0);
    EXPECT_EQ(table()->item(1, 1)->text(), QStringLiteral("beta"));
}

}  // namespace
}  // namespace vantrel

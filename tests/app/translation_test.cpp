// The window speaks the system's own texts under a Chinese locale and English under every
// other one; the English translation is the one built into the program.
#include "app/translation_setup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "app/status_dialog.h"
#include "link/link_texts.h"
#include "params/control_descriptions.h"
#include "presets/preset_texts.h"
#include "tests/support/find_control.h"
#include "widgets/accessible_names.h"
#include "widgets/containers.h"
#include "widgets/translation.h"

namespace vantrel {
namespace {

using testing::FindControl;

TEST(TranslationTest, OnlyAChineseLocaleKeepsTheOriginalTexts) {
    struct Case {
        const char* locale;
        WindowLanguage language;
    };
    const Case cases[] = {
        {"zh_CN", WindowLanguage::Original}, {"zh_TW", WindowLanguage::Original},
        {"zh_HK", WindowLanguage::Original}, {"en_US", WindowLanguage::English},
        {"en_GB", WindowLanguage::English},  {"de_DE", WindowLanguage::English},
        {"C", WindowLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageForLocale(QLocale(QString::fromLatin1(c.locale))), c.language)
            << c.locale;
        EXPECT_EQ(WindowTranslator(QLocale(QString::fromLatin1(c.locale))) != nullptr,
                  c.language == WindowLanguage::English)
            << c.locale;
    }
}

bool HasChinese(const QString& text) {
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// Every text a person sees on the window and the status dialog.
QStringList ShownTexts(const QWidget& root) {
    QStringList texts{root.windowTitle()};
    for (const auto* label : root.findChildren<QLabel*>()) texts << label->text();
    for (const auto* button : root.findChildren<QAbstractButton*>()) texts << button->text();
    for (const auto* group : root.findChildren<QGroupBox*>()) texts << group->title();
    for (const auto* group : root.findChildren<GroupBox*>())
        for (const PaintedCaption& caption : group->captions()) texts << caption.text;
    for (const auto* table : root.findChildren<QTableWidget*>())
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->horizontalHeaderItem(c)) texts << table->horizontalHeaderItem(c)->text();
    return texts;
}

// The window built under one locale, with the boxes it shows recorded.
struct LocaleCase {
    const char* locale;
    const char* commonCaption;
    const char* fileNotFound;
    const char* notConnected;
    const char* musicGainGroup;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.locale;
}

class WindowUnderLocaleTest : public ::testing::TestWithParam<LocaleCase> {
  protected:
    void SetUp() override {
        translator = WindowTranslator(QLocale(QString::fromLatin1(GetParam().locale)));
        if (translator) QCoreApplication::installTranslator(translator.get());
        model = std::make_unique<ParameterModel>();
        form = std::make_unique<MainWindow>(*model);
        dialog = std::make_unique<StatusDialog>(form.get());
        form->onBuildBindings();
    }
    void TearDown() override {
        dialog.reset();
        form.reset();
        translator.reset();  // removes itself from the application
    }
    static QString U(const char* text) { return QString::fromUtf8(text); }

    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<ParameterModel> model;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<StatusDialog> dialog;
};

TEST_P(WindowUnderLocaleTest, CaptionsPromptsAndStatusSpeakTheLocalesLanguage) {
    const LocaleCase& c = GetParam();
    auto* caption = FindControl<QLabel>(*form, "COMEQlabel");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), U(c.commonCaption));

    // A backup that is not there: the store's prompt in a plain box.
    QTemporaryDir dir;
    QStringList shown;
    BackupList& backups = form->backupList();
    backups.informPlain = [&shown](const QString& text) { shown << text; };
    backups.PrepareBackupStore(dir.path(), QString());
    backups.ReadBackup(QStringLiteral("missing"));
    EXPECT_EQ(shown, QStringList{U(c.fileNotFound)});

    // A mode save while the link is down; the status dialog's copy of the link's word.
    shown.clear();
    ModeList& modes = form->modeList();
    modes.ask = [](const QString&) { return true; };
    modes.inform = [&shown](const QString& text) { shown << text; };
    modes.userLevel = [] { return 1; };
    modes.saveMode = [](int, const std::string&) { return false; };
    modes.SaveModeClick();
    EXPECT_EQ(shown, QStringList{U(c.notConnected)});
    dialog->ShowStatus(QString::fromUtf8(linktext::NotConnected), 0);
    EXPECT_EQ(FindControl<QLabel>(*dialog, "LinkLabel")->text(), U(c.notConnected));
}

TEST_P(WindowUnderLocaleTest, NoChineseTextIsLeftUnderAnEnglishLocale) {
    QStringList chinese;
    for (const QWidget* root :
         {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(dialog.get())})
        for (const QString& text : ShownTexts(*root))
            if (HasChinese(text)) chinese << text;
    if (translator)
        EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QLatin1Char('|')).toStdString();
    else
        EXPECT_FALSE(chinese.isEmpty());
}

// "C" is what CI and a shell without LANG run in.
// Latin fonts have no full-width colon, brackets or exclamation mark; an English window
// must not need a CJK font for its punctuation.
TEST_P(WindowUnderLocaleTest, EnglishCaptionsUsePlainPunctuation) {
    static const QRegularExpression fullWidth(QStringLiteral("[：（）！]"));
    QStringList marked;
    for (const QWidget* root :
         {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(dialog.get())})
        for (const QString& text : ShownTexts(*root))
            if (text.contains(fullWidth)) marked << text;
    if (translator)
        EXPECT_TRUE(marked.isEmpty()) << marked.join(QLatin1Char('|')).toStdString();
    else
        EXPECT_FALSE(marked.isEmpty());
    auto* gain = FindControl<QGroupBox>(*form, "SignRzGroup");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->title(), U(GetParam().musicGainGroup));
}

// A reader hears a described group by the title the window shows, in the window's language.
TEST_P(WindowUnderLocaleTest, EveryDescribedGroupIsNamedByItsShownTitle) {
    int titled = 0;
    for (const GroupDesc& desc : ControlGroups()) {
        // Some are plain panels.
        const auto* group = form->findChild<QGroupBox*>(QString::fromStdString(desc.name));
        if (!group || group->title().isEmpty()) continue;
        ++titled;
        EXPECT_EQ(AccessibleName(group).toStdString(), group->title().toStdString()) << desc.name;
    }
    EXPECT_GE(titled, 5);
}

INSTANTIATE_TEST_SUITE_P(Locales, WindowUnderLocaleTest,
                         ::testing::Values(LocaleCase{"zh_CN", "调节当前EQ段：1", "文件不存在",
                                                      "设备未连接", "Music Gain："},
                                           LocaleCase{"en_US", "Adjusting EQ band: 1",
                                                      "File not find!", "Device not connected",
                                                      "Music Gain:"},
                                           LocaleCase{"C", "Adjusting EQ band: 1", "File not find!",
                                                      "Device not connected", "Music Gain:"}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                             return std::string(info.param.locale);
                         });

// The store's prompt routine carries each prompt's English text; the English translation
// must give the same one, so both ways of asking for English agree.
TEST(TranslationTest, EnglishTranslationOfEveryBackupPromptIsItsEnglishText) {
    const auto translator = WindowTranslator(QLocale(QStringLiteral("en_US")));
    ASSERT_NE(translator, nullptr);
    for (const presettext::PromptText& prompt : presettext::Prompts) {
        EXPECT_EQ(translator->translate(presettext::Context, prompt.chinese),
                  QString::fromUtf8(prompt.english))
            << prompt.chinese;
        EXPECT_EQ(Translated(presettext::Context, prompt.chinese),
                  QString::fromUtf8(prompt.chinese))
            << "no translator installed: " << prompt.chinese;
    }
}

// The translation file itself: every message translated, and into something an English
// reader can read.
TEST(TranslationTest, EveryMessageOfTheEnglishFileIsTranslatedOutOfChinese) {
    QFile file(QStringLiteral(VANTREL_ENGLISH_TS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString ts = QString::fromUtf8(file.readAll());
    static const QRegularExpression message(
        QStringLiteral("<source>(.*?)</source>\\s*<translation([^>]*)>(.*?)</translation>"),
        QRegularExpression::DotMatchesEverythingOption);
    int messages = 0;
    for (auto m = message.globalMatch(ts); m.hasNext();) {
        const auto found = m.next();
        ++messages;
        EXPECT_TRUE(found.captured(2).isEmpty()) << found.captured(1).toStdString();
        EXPECT_FALSE(found.captured(3).isEmpty()) << found.captured(1).toStdString();
        EXPECT_FALSE(HasChinese(found.captured(3))) << found.captured(1).toStdString();
    }
    EXPECT_GT(messages, 0);
}

}  // namespace
}  // namespace vantrel

#include "app/exchange_menu.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "app/main_window.h"
#include "app/qt_message_boxes.h"
#include "eq/eq_defaults.h"
#include "exchange/eq_exchange.h"
#include "exchange/small_file.h"
#include "params/block_table.h"
#include "params/music_words.h"
#include "params/parameter_names.h"
#include "program_info.h"
#include "widgets/accessible_names.h"
#include "widgets/palette.h"

namespace vantrel {

namespace {

// The title bar's menu button: white bold text, a light edge and a blue face under the
// pointer or while its menu is open.
class TitleMenuButton : public QToolButton {
  public:
    explicit TitleMenuButton(QWidget* parent) : QToolButton(parent) {
        QFont bold(QStringLiteral("Arial"));
        bold.setPixelSize(12);
        bold.setBold(true);
        setFont(bold);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isEnabled() && (underMouse() || isDown())) {
            painter.fillRect(rect(), QColor(0x3a, 0x66, 0xb0));
            painter.setPen(QColor(0x9f, 0xc4, 0xff));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        painter.setPen(isEnabled() ? look::TextLight : look::FaceDisabled);
        painter.drawText(rect().adjusted(7, 2, -7, -2), Qt::AlignCenter, text());
    }
};

const char* const LastFolderKey = "exchange/lastFolder";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A device, a pipe or a growing file is refused before it can hold the window.
bool ReadExchangeFile(const QString& path, std::uintmax_t limit, QByteArray& bytes,
                      QString& error) {
    const SmallFile file =
        ReadSmallFile(path.toStdString(), limit, QFileInfo(path).fileName().toStdString());
    if (file.fault != SmallFileFault::None) {
        error = Q(file.message);
        return false;
    }
    bytes = QByteArray::fromStdString(file.bytes);
    return true;
}

bool WriteWhole(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.data(), qint64(text.size()));
    return file.commit();
}

}  // namespace

ExchangeMenu::ExchangeMenu(MainWindow& form, MessageBoxes& boxes, QObject* parent)
    : QObject(parent), form_(form), boxes_(boxes), history_(form.model()) {
    pickFile = [this](const QString& title, bool save, const QString& filter) {
        return rememberedPick(title, save, filter);
    };
    chooseApoChannel = [this](const QString& why, const QStringList& channels) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            &form_, tr("Import EQ"), why + tr(".\n\nChannel to import:"), channels, 0, false, &ok);
        return ok ? chosen : QString();
    };
    connect(&history_, &EditHistory::restored, this, [this] { showRestored(); });
    history_.describe = [](const std::vector<WordChange>& changes) {
        const ParameterName* p = FindParameter(changes.front().address);
        if (!p) return QString();
        QString text = Q(p->name);
        if (changes.size() > 1) text += tr(" and %n more", nullptr, int(changes.size() - 1));
        return text;
    };
    buildActions();
    qApp->installEventFilter(this);
    connect(&form_.passwords(), &Passwords::lockChanged, this, &ExchangeMenu::SetLocked);
}

ExchangeMenu::~ExchangeMenu() {
    qApp->removeEventFilter(this);
}

void ExchangeMenu::SetLocked(bool locked) {
    button_->setEnabled(!locked);
    for (QAction* a : menu_->actions()) a->setEnabled(!locked);
    // Undo and redo are on only while there is a step to take.
    if (!locked) {
        undo_->setEnabled(history_.stack().canUndo());
        redo_->setEnabled(history_.stack().canRedo());
    }
}

void ExchangeMenu::buildActions() {
    menu_ = new QMenu(&form_);
    menu_->setObjectName(QStringLiteral("ExchangeMenu"));
    auto add = [this](const QString& text, const QList<QKeySequence>& keys,
                      void (ExchangeMenu::*slot)()) {
        QAction* a = menu_->addAction(text);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        form_.addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(tr("Import EQ…"), {QKeySequence(tr("Ctrl+I"))}, &ExchangeMenu::ImportEqClick);
    add(tr("Export EQ…"), {QKeySequence(tr("Ctrl+E"))}, &ExchangeMenu::ExportEqClick);
    menu_->addSeparator();
    add(tr("Export settings…"), {QKeySequence(tr("Ctrl+Shift+E"))},
        &ExchangeMenu::ExportSettingsClick);
    add(tr("Compare…"), {QKeySequence(tr("Ctrl+D"))}, &ExchangeMenu::CompareClick);
    menu_->addSeparator();
    undo_ = history_.stack().createUndoAction(this, tr("Undo"));
    undo_->setShortcuts({QKeySequence(tr("Ctrl+Z"))});
    redo_ = history_.stack().createRedoAction(this, tr("Redo"));
    redo_->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    for (QAction* a : {undo_, redo_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        menu_->addAction(a);
        form_.addAction(a);
    }

    menu_->addSeparator();
    QAction* help =
        add(tr("Help"), {QKeySequence(QKeySequence::HelpContents)}, &ExchangeMenu::HelpClick);
    help->setObjectName(QStringLiteral("HelpAction"));
    QAction* about =
        add(tr("About %1").arg(QString::fromUtf8(ProgramName)), {}, &ExchangeMenu::AboutClick);
    about->setObjectName(QStringLiteral("AboutAction"));

    button_ = new TitleMenuButton(&form_);
    button_->setObjectName(QStringLiteral("ExchangeMenuBtn"));
    button_->setText(tr("Menu"));
    SetAccessibleName(button_, tr("Menu"));
    button_->setToolTip(
        tr("Import and export EQ, export and compare settings, undo and redo, help"));
    button_->setMenu(menu_);
    button_->setPopupMode(QToolButton::InstantPopup);
    button_->setAutoRaise(true);
    button_->setGeometry(360, 3, 64, MainWindow::TitleHeight - 6);
    button_->show();
    button_->raise();
}

void ExchangeMenu::HelpClick() {
    const bool opened = openManual
                            ? openManual()
                            : QDesktopServices::openUrl(QUrl(QStringLiteral("man:vantrel-en(1)")));
    if (!opened)
        boxes_.Inform(tr("Help"), tr("The manual is shown by the command: man vantrel-en"),
                      tr("Ctrl+Tab and Ctrl+Shift+Tab, or Alt+1 to Alt+8, open the tabs."));
}

QString ExchangeMenu::AboutText() const {
    const QString code = form_.DeviceIDLabel ? form_.DeviceIDLabel->text() : QString();
    const bool connected = form_.UnitLabel && !form_.UnitLabel->text().isEmpty();
    return tr("%1 %2\nEditor for the Vantrel multi-channel audio DSP unit.\n\n"
              "Copyright 2026 %3. Proprietary licence: see /usr/share/doc/vantrel-en/copyright.\n\n"
              "%4")
        .arg(QString::fromUtf8(ProgramName), QString::fromUtf8(ProgramVersion),
             QString::fromUtf8(OrganizationName),
             connected && !code.isEmpty() ? tr("Connected unit: %1").arg(code)
                                          : tr("No unit connected."));
}

void ExchangeMenu::AboutClick() {
    boxes_.Inform(tr("About %1").arg(QString::fromUtf8(ProgramName)), AboutText());
}

bool ExchangeMenu::eventFilter(QObject* watched, QEvent* event) {
    // An edit box would keep Ctrl+Z for its own text; in this window undo is the editor's.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &form_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* a : {undo_, redo_})
            for (const QKeySequence& s : a->shortcuts())
                if (s == pressed) {
                    event->ignore();
                    return true;
                }
    }
    return QObject::eventFilter(watched, event);
}

int ExchangeMenu::OpenEqBlock() const {
    const int page = form_.currentTabAddress() & 0xFF;
    if (page < 0 || page >= EqChannelCount) return -1;
    return TabBlocks[page];
}

void ExchangeMenu::showRestored() {
    form_.windowRefresh().RefreshFromMirror(AllBlocks);
    const int block = OpenEqBlock();
    if (block >= 0 && form_.windowRefresh().drawEqCurve)
        form_.windowRefresh().drawEqCurve(form_.eqFocus().focusedBand[EqChannelOfBlock(block)],
                                          block);
}

QString ExchangeMenu::rememberedPick(const QString& title, bool save, const QString& filter) {
    QSettings settings;
    const QString folder =
        settings.value(QLatin1String(LastFolderKey), QDir::homePath()).toString();
    QString path = save ? QFileDialog::getSaveFileName(&form_, title, folder, filter)
                              : QFileDialog::getOpenFileName(&form_, title, folder, filter);
    if (!path.isEmpty())
        settings.setValue(QLatin1String(LastFolderKey), QFileInfo(path).absolutePath());
    return path;
}

bool ExchangeMenu::ImportEq(const QString& path, int block, bool showReport) {
    const QString title = tr("Import EQ");
    if (block == Music && form_.model().Mirror(OperatingModeWord) == 0) {
        boxes_.Inform(title,
                      tr("The Music EQ cannot be edited in Auto mode; choose Manual first."));
        return false;
    }
    QByteArray bytes;
    QString error;
    if (!ReadExchangeFile(path, LargestEqFileBytes, bytes, error)) {
        boxes_.Inform(title, error);
        return false;
    }
    const EqTextParse parse =
        ParseEqText(EqFileText(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    if (!parse.ok()) {
        QStringList lines;
        for (const EqTextError& e : parse.errors) lines << Q(e.message);
        boxes_.Inform(title, tr("Nothing was written: %1 has lines that cannot be read.\n\n%2")
                                 .arg(QFileInfo(path).fileName(), lines.join(QLatin1Char('\n'))));
        return false;
    }
    EqImportOptions options;
    options.fileName = QFileInfo(path).fileName().toStdString();
    EqImportPlan plan = PlanEqImport(parse.text, form_.model(), block, options);
    if (!plan.ok && !plan.apoChannels.empty() && options.apoChannel.empty()) {
        QStringList channels;
        for (const std::string& c : plan.apoChannels) channels << Q(c);
        const QString chosen =
            chooseApoChannel ? chooseApoChannel(Q(plan.refusals[0]), channels) : QString();
        if (chosen.isEmpty()) return false;
        options.apoChannel = chosen.toStdString();
        plan = PlanEqImport(parse.text, form_.model(), block, options);
    }
    if (!plan.ok && plan.tooManyFiltersOnly) {
        const int bands = EqBandCount(block);
        if (!boxes_.Ask(title,
                        Q(plan.refusals[0]) + tr(".\n\nImport the first %1 filters? The report "
                                                 "then gives the difference to the whole file "
                                                 "as well.")
                                                  .arg(bands)))
            return false;
        options.firstBandsOnly = true;
        plan = PlanEqImport(parse.text, form_.model(), block, options);
    }
    if (!plan.ok) {
        boxes_.Inform(title, Q(ImportReportText(plan)));
        return false;
    }
    if (trace)
        trace(QStringLiteral("import-report ") +
              Q(ImportReportText(plan)).replace(QLatin1Char('\n'), QLatin1Char('|')));
    if (showReport) {
        ImportReportDialog report(plan, path, &form_);
        if (report.exec() != QDialog::Accepted) return false;
    }
    history_.BeginStep(tr("Import EQ into %1").arg(Q(EqChannelName(block))));
    ApplyEqImport(plan, history_.writer());
    history_.EndStep();
    form_.windowRefresh().RefreshFromMirror(block);
    if (form_.windowRefresh().drawEqCurve && OpenEqBlock() == block)
        form_.windowRefresh().drawEqCurve(form_.eqFocus().focusedBand[EqChannelOfBlock(block)],
                                          block);
    return true;
}

bool ExchangeMenu::ExportEq(const QString& path, int block, EqFormat format) {
    if (!WriteWhole(path, ExportChannelEq(form_.model(), block, format))) {
        boxes_.Inform(tr("Export EQ"), tr("%1 cannot be written.").arg(path));
        return false;
    }
    return true;
}

std::vector<ReadableSetting> ExchangeMenu::CurrentSettings() const {
    const std::vector<std::string> names = modeNames ? modeNames() : std::vector<std::string>{};
    return ReadableImage(form_.model().image, names.empty() ? nullptr : &names);
}

bool ExchangeMenu::ExportSettings(const QString& path) {
    if (!WriteWhole(path, ReadableSettingsJson(CurrentSettings()))) {
        boxes_.Inform(tr("Export settings"), tr("%1 cannot be written.").arg(path));
        return false;
    }
    return true;
}

bool ExchangeMenu::LoadSettings(const CompareDialog::Side& side,
                                std::vector<ReadableSetting>& settings, QString& error) const {
    if (side.source == CompareDialog::Current) {
        settings = CurrentSettings();
        return true;
    }
    if (side.path.isEmpty()) {
        error = tr("Choose a file for each side that is not the current settings.");
        return false;
    }
    QByteArray bytes;
    if (!ReadExchangeFile(side.path, LargestSettingsFileBytes, bytes, error)) return false;
    const QString name = QFileInfo(side.path).fileName();
    if (side.source == CompareDialog::Readable) {
        const ReadableParse parse =
            ParseReadableSettings(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        if (!parse.error.empty()) {
            error = tr("%1 is not a readable settings file (%2).").arg(name, Q(parse.error));
            return false;
        }
        settings = parse.settings;
        return true;
    }
    std::vector<std::string> lines;
    for (const QByteArray& line : bytes.split('\n')) {
        QByteArray l = line;
        if (l.endsWith('\r')) l.chop(1);
        lines.push_back(l.toStdString());
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const BackupContents read = ReadBackupLines(lines, backupKey ? backupKey() : DefaultBackupKey);
    if (read.status != BackupReadStatus::Ok) {
        error = tr("%1 is not a backup file this editor can read.").arg(name);
        return false;
    }
    ParameterModel loaded;
    StoreBackupWords(read.words, loaded);
    settings = ReadableImage(loaded.image);
    return true;
}

void ExchangeMenu::ImportEqClick() {
    const int block = OpenEqBlock();
    if (block < 0) {
        boxes_.Inform(tr("Import EQ"), tr("Open the tab of the EQ to import into."));
        return;
    }
    if (block == Music && form_.valueEntry().musicInAuto()) {
        boxes_.Inform(tr("Import EQ"),
                      tr("The Music EQ cannot be edited in Auto mode; choose Manual first."));
        return;
    }
    const QString path = pickFile(tr("Import EQ into %1").arg(Q(EqChannelName(block))), false,
                                  tr("EQ filter texts (*.txt *.cfg);;All files (*)"));
    if (!path.isEmpty()) ImportEq(path, block, true);
}

void ExchangeMenu::ExportEqClick() {
    const int block = OpenEqBlock();
    if (block < 0) {
        boxes_.Inform(tr("Export EQ"), tr("Open the tab of the EQ to export."));
        return;
    }
    const QString rew = tr("Room EQ Wizard filter settings (*.txt)");
    const QString apo = tr("Equalizer APO configuration (*.txt)");
    QString chosen;
    QSettings settings;
    const QString folder =
        settings.value(QLatin1String(LastFolderKey), QDir::homePath()).toString();
    QString path;
    if (pickFile) {
        path = QFileDialog::getSaveFileName(
            &form_, tr("Export the %1 EQ").arg(Q(EqChannelName(block))),
            QDir(folder).filePath(Q(EqChannelName(block)) + QStringLiteral(" EQ.txt")),
            rew + QStringLiteral(";;") + apo, &chosen);
    }
    if (path.isEmpty()) return;
    settings.setValue(QLatin1String(LastFolderKey), QFileInfo(path).absolutePath());
    ExportEq(path, block, chosen == apo ? EqFormat::EqualizerApo : EqFormat::Rew);
}

void ExchangeMenu::ExportSettingsClick() {
    const QString path = pickFile(tr("Export settings"), true, tr("Readable settings (*.json)"));
    if (!path.isEmpty()) ExportSettings(path);
}

void ExchangeMenu::CompareClick() {
    CompareDialog dialog([this](const CompareDialog::Side& s, std::vector<ReadableSetting>& out,
                                QString& error) { return LoadSettings(s, out, error); },
                         pickFile, &form_);
    dialog.exec();
}

bool ExchangeMenu::RunCommand(const QString& command) {
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return false;
    const QString verb = words[0];
    auto rest = [&](int from) { return words.mid(from).join(QLatin1Char(' ')); };
    if (verb == QLatin1String("undo")) {
        history_.stack().undo();
    } else if (verb == QLatin1String("redo")) {
        history_.stack().redo();
    } else if (verb == QLatin1String("import-eq") && words.size() >= 3) {
        const int block = EqChannelByName(words[1].toStdString());
        const bool ok = block >= 0 && ImportEq(rest(2), block, false);
        if (trace) trace(ok ? QStringLiteral("imported") : QStringLiteral("import refused"));
    } else if (verb == QLatin1String("export-eq") && words.size() >= 4) {
        const int block = EqChannelByName(words[1].toStdString());
        const EqFormat format =
            words[2] == QLatin1String("apo") ? EqFormat::EqualizerApo : EqFormat::Rew;
        const bool ok = block >= 0 && ExportEq(rest(3), block, format);
        if (trace) trace(ok ? QStringLiteral("exported") : QStringLiteral("export failed"));
    } else if (verb == QLatin1String("export-settings") && words.size() >= 2) {
        const bool ok = ExportSettings(rest(1));
        if (trace) trace(ok ? QStringLiteral("exported") : QStringLiteral("export failed"));
    } else {
        return false;
    }
    return true;
}

void ExchangeMenu::ShowForScreenshot(const QString& what) {
    if (what == QLatin1String("menu")) {
        QTimer::singleShot(
            0, this, [this] { menu_->popup(button_->mapToGlobal(QPoint(0, button_->height()))); });
    } else if (what.startsWith(QLatin1String("import:"))) {
        const QString path = what.mid(7);
        QTimer::singleShot(0, this, [this, path] {
            ImportEq(path, OpenEqBlock() < 0 ? Music : OpenEqBlock(), true);
        });
    } else if (what.startsWith(QLatin1String("compare:"))) {
        const QStringList parts = what.mid(8).split(QLatin1Char('|'));
        QTimer::singleShot(0, this, [this, parts] {
            CompareDialog dialog(
                [this](const CompareDialog::Side& s, std::vector<ReadableSetting>& out,
                       QString& error) { return LoadSettings(s, out, error); },
                pickFile, &form_);
            auto sourceOf = [](const QString& p) {
                return p.isEmpty()                          ? CompareDialog::Current
                       : p.endsWith(QLatin1String(".json")) ? CompareDialog::Readable
                                                            : CompareDialog::Backup;
            };
            dialog.setSide(0, sourceOf(parts.value(0)), parts.value(0));
            dialog.setSide(1, sourceOf(parts.value(1)), parts.value(1));
            dialog.Compare();
            dialog.exec();
        });
    }
}

}  // namespace vantrel

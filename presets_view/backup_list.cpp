/*
 * Ties the backup table, the name field and the two buttons to the files in the backup folder and
 * to the parameter image. PrepareBackupStore picks the folder that listing, saving and loading all
 * use, so it has to run before them. Saving builds lines from the model, scrambles them and writes
 * them; loading goes the other way and calls upload only once the contents are accepted.
 * ListBackups fills names_, which showNames draws and SaveBackupClick consults before overwriting.
 */
#include "presets_view/backup_list.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTableWidget>

#include "params/parameter_model.h"
#include "presets/preset_texts.h"
#include "widgets/edit_box.h"
#include "widgets/translation.h"

namespace vantrel {

namespace {

// Typed keys never reach the list; arrows still move the selection.
class KeyPressFilter : public QObject {
  public:
    KeyPressFilter(const BackupList& list, QObject* parent) : QObject(parent), list_(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            list_.BackupTableKeyPress(static_cast<const QKeyEvent&>(*event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    // A reference, so the BackupList has to outlive the table that owns this filter.
    const BackupList& list_;
};

// Passes the folder on as UTF-16, which std::filesystem converts to the platform's own encoding,
// so names with characters outside ASCII keep them.
std::filesystem::path PathOf(const QString& folder) {
    return folder.isEmpty() ? std::filesystem::path()
                            : std::filesystem::path(folder.toStdU16String());
}

}  // namespace

void BackupList::setControls(const BackupControls& controls) {
    c_ = controls;
    // listed_ decides, not names_: an empty listing counts as well and clears the name field.
    if (listed_) showNames();
}

// Needs the controls from setControls, and should run once for them: a second call would connect
// again, and one click would then save twice. The connections end with their widgets, but the
// lambdas hold a bare this, so the BackupList has to outlive those widgets.
void BackupList::ConnectHandlers() {
    if (QTableWidget* list = c_.BackupTable) {
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->installEventFilter(new KeyPressFilter(*this, list));
        QObject::connect(list, &QTableWidget::cellClicked, list,
                         [this](int row, int) { BackupTableClick(row); });
    }
    if (QAbstractButton* save = c_.SaveBackupButton)
        QObject::connect(save, &QAbstractButton::clicked, save, [this] { SaveBackupClick(); });
    if (QAbstractButton* load = c_.UploadBackupButton)
        QObject::connect(load, &QAbstractButton::clicked, load, [this] { UploadBackupClick(); });
}

void BackupList::Log(const QString& line) const {
    if (log) log(line);
}

// With the defaults, language 1 and presentation 0, the translated Chinese text goes to
// informPlain without a title. A callback that is not set makes the prompt silent.
void BackupList::Prompt(const presettext::PromptText& prompt) {
    // The English translation shows the English text in an English locale.
    const QString text = promptLanguage == 1 ? Translated(presettext::Context, prompt.chinese)
                                             : QString::fromUtf8(prompt.english);
    if (promptPresentation == 0) {
        if (informPlain) informPlain(text);
    } else if (inform) {
        inform(Translated(presettext::Context, presettext::PromptBoxTitle), text);
    }
}

void BackupList::PrepareBackupStore(const QString& programFolder, const QString& fallbackFolder) {
    // The qualifier reaches the free function; the bare name would find this member instead.
    store_ = vantrel::PrepareBackupStore(PathOf(programFolder), PathOf(fallbackFolder));
    if (store_.folder.empty())
        Log(QStringLiteral("No backup folder could be created"));
    else if (store_.usesFallback)
        Log(QStringLiteral("Backups in ") + QString::fromStdString(Utf8FromPath(store_.folder)));
}

void BackupList::ListBackups() {
    const BackupListing listing = vantrel::ListBackups(store_.folder);
    names_.clear();
    for (const std::string& name : listing.names) names_ << QString::fromStdString(name);
    // Set even when no file was found, so that setControls still shows the empty result later.
    listed_ = true;
    if (listing.unlisted > 0)
        Log(QStringLiteral("%1 more backup files not listed").arg(listing.unlisted));
    showNames();
}

void BackupList::showNames() {
    QTableWidget* list = c_.BackupTable;
    EditBox* file = c_.FileEdit;
    if (!list) return;
    // Read before the rows are removed, because setRowCount(0) loses the current row.
    const int selected = list->currentRow();
    list->setRowCount(0);
    list->setRowCount(static_cast<int>(names_.size()));
    for (int i = 0; i < names_.size(); ++i) {
        list->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
        list->setItem(i, 1, new QTableWidgetItem(names_[i]));
    }
    // Keeps the row number, not the name: if a file appears above the chosen one, the same row now
    // holds another file. A row past the end falls back to the first, so row 4 of a list that
    // shrank to 3 becomes row 0.
    const int row = selected >= 0 && selected < list->rowCount() ? selected : 0;
    if (list->rowCount() > 0) list->setCurrentCell(row, 1);
    // Replaces whatever was typed in the field, which is why SaveBackupClick puts its name back
    // after listing.
    if (file) file->setText(list->rowCount() > 0 ? list->item(row, 1)->text() : QString());
}

// True only when the store reports Ok; the other results end in a prompt here, so callers need not
// report them again.
bool BackupList::WriteBackup(const QString& name) {
    const std::vector<std::string> lines = BuildBackupLines(model_, key_);
    std::vector<std::string> scrambled;
    scrambled.reserve(lines.size());
    for (const std::string& line : lines) scrambled.push_back(ScrambleLine(line, key_));
    switch (vantrel::WriteBackup(store_.folder, name.toStdString(), scrambled)) {
        case BackupFileResult::Ok:
            return true;
        case BackupFileResult::InvalidName:
            Prompt(presettext::InvalidName);
            return false;
        default:
            Prompt(presettext::SaveFailed);
            return false;
    }
}

// The file can be refused twice, first by the store (name, size, missing file) and then for its
// contents. Both refusals prompt and return false before upload is reached.
bool BackupList::ReadBackup(const QString& name) {
    std::vector<std::string> lines;
    switch (vantrel::ReadBackup(store_.folder, name.toStdString(), lines)) {
        case BackupFileResult::Ok:
            break;
        case BackupFileResult::InvalidName:
            Prompt(presettext::InvalidName);
            return false;
        case BackupFileResult::TooLarge:
            Prompt(presettext::DataCorrupted);
            return false;
        default:
            Prompt(presettext::FileNotFound);
            return false;
    }
    const BackupContents contents = ReadBackupIntoImage(lines, key_, model_);
    // Log and bad line are reported before the status is judged, so they also show for a backup
    // that is then refused.
    if (contents.logReplaced) {
        if (clearLog) clearLog();
        for (const std::string& line : contents.log) Log(QString::fromStdString(line));
    }
    if (contents.badLine >= 0)
        Log(QStringLiteral("Backup line %1 cannot be read").arg(contents.badLine));
    // There is no default: a new status without a case here would run on to the upload.
    switch (contents.status) {
        case BackupReadStatus::Ok:
            break;
        case BackupReadStatus::WrongModel:
        case BackupReadStatus::Unreadable:
            Prompt(presettext::FormatError);
            return false;
        case BackupReadStatus::LineTotalMismatch:
        case BackupReadStatus::ChecksumMismatch:
        case BackupReadStatus::BadDataLine:
        case BackupReadStatus::WordsOutOfPlace:
            Prompt(presettext::DataCorrupted);
            return false;
    }
    if (upload) upload();
    return true;
}

// An unset confirm counts as a refusal, so a listed name is then never overwritten.
void BackupList::SaveBackupClick() {
    EditBox* file = c_.FileEdit;
    if (!file) return;
    const QString name = file->text();
    if (name.isEmpty()) return;
    // Case matters: "live" listed does not stop a save as "Live".
    if (names_.contains(name, Qt::CaseSensitive) &&
        (!confirm || !confirm(Translated(presettext::Context, presettext::OverwriteTitle),
                              Translated(presettext::Context, presettext::Overwrite))))
        return;
    const bool saved = WriteBackup(name);
    // Listed again after a failed save too, so the table shows what the folder holds now.
    ListBackups();
    // A refused or failed save keeps what the operator typed.
    if (!saved) file->setText(name);
    // The saved file stays the one in the field, wherever it sorts.
    QTableWidget* list = c_.BackupTable;
    // With "A" and "C" listed and row 0 chosen, saving "D" makes showNames keep row 0 and write
    // "A" into the field; indexOf gives 2, and the lines below move both to "D".
    const int row = names_.indexOf(name);
    if (saved && list && row >= 0) {
        list->setCurrentCell(row, 1);
        file->setText(name);
    }
}

void BackupList::UploadBackupClick() {
    EditBox* file = c_.FileEdit;
    if (!file) return;
    // Trimmed only for the emptiness check; the question and ReadBackup get the name as typed.
    const QString name = file->text();
    if (name.trimmed().isEmpty()) {
        // Nothing to load: say what to do rather than ask about no file.
        if (inform)
            inform(Translated(presettext::Context, presettext::PromptBoxTitle),
                   Translated(presettext::Context, presettext::ChooseBackupFirst));
        return;
    }
    if (!ask || !ask(Translated(presettext::Context, presettext::UploadTitle),
                     Translated(presettext::Context, presettext::UploadQuestion).arg(name)))
        return;
    ReadBackup(name);
}

void BackupList::BackupTableClick(int row) {
    QTableWidget* list = c_.BackupTable;
    EditBox* file = c_.FileEdit;
    if (!list || !file || row < 0 || row >= list->rowCount() || !list->item(row, 1)) return;
    // The row already shows the name from the file name; cutting it again would lose a
    // name such as "Show.2024".
    file->setText(list->item(row, 1)->text());
    if (file->window()->isVisible()) file->setFocus();
}

bool BackupList::BackupTableKeyPress(const QKeyEvent& event) const {
    // Tab and Escape still move the focus and close what is open.
    const int key = event.key();
    // Arrow keys carry no text and pass. Letters and Return carry text and are dropped; Tab and
    // Escape can carry a control character too, so they are excepted by key.
    return !event.text().isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
           key != Qt::Key_Escape;
}

}  // namespace vantrel

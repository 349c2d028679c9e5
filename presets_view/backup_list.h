#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "presets/backup_file.h"
#include "presets/backup_store.h"
#include "presets/preset_texts.h"
#include "presets_view/backup_key_settings.h"
#include "presets_view/preset_groups.h"

class QKeyEvent;
class QWidget;

namespace vantrel {

class ParameterModel;

// The System page's backup group: the list of backup files, the name field and the buttons
// "Save date in PC" and "Upload date to Equipment".
class BackupList {
  public:
    explicit BackupList(ParameterModel& model) : model_(model) {}
    // The window hands over its controls once they are built; a listing read before that
    // shows on them now.
    void setControls(const BackupControls& controls);
    // Connects the buttons and the list.
    void ConnectHandlers();

    void setKey(const BackupKey& key) { key_ = key; }
    // Makes the backup folder ready; ListBackups follows it at the first showing.
    void PrepareBackupStore(const QString& programFolder, const QString& fallbackFolder);
    void ListBackups();
    bool WriteBackup(const QString& name);
    // Reads, verifies and stores a file into the image, then starts the upload.
    bool ReadBackup(const QString& name);

    void SaveBackupClick();    // "Save date in PC"
    void UploadBackupClick();  // "Upload date to Equipment"
    void BackupTableClick(int row);
    // The list is read-only: true for every typed key, which is then dropped.
    bool BackupTableKeyPress(const QKeyEvent& event) const;

    // The store's one way to speak: language 1 picks the Chinese text (English under the
    // English translation), presentation 0 a plain box; the editor runs with both as set here.
    void Prompt(const presettext::PromptText& prompt);
    int promptLanguage = 1;
    int promptPresentation = 0;

    const QStringList& backupNames() const { return names_; }
    const std::filesystem::path& folder() const { return store_.folder; }

    // Wired by the window: message boxes, the upload of the image and the hidden memo.
    std::function<bool(const QString& title, const QString& text)> ask;      // Yes / No
    std::function<bool(const QString& title, const QString& text)> confirm;  // OK / Cancel
    std::function<void(const QString& title, const QString& text)> inform;
    std::function<void(const QString& text)> informPlain;
    std::function<void()> upload;
    std::function<void()> clearLog;
    std::function<void(const QString& line)> log;

  private:
    void Log(const QString& line) const;
    // The names read last, on the list and in the name field.
    void showNames();

    BackupControls c_;
    ParameterModel& model_;
    BackupKey key_ = DefaultBackupKey;
    BackupStore store_;
    QStringList names_;
    bool listed_ = false;
};

}  // namespace vantrel

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/edit_history.h"
#include "app/exchange_dialogs.h"
#include "exchange/eq_text.h"
#include "presets/backup_file.h"

class QAction;
class QMenu;
class QToolButton;

namespace vantrel {

class MessageBoxes;
class MainWindow;

// The window's menu for what installers exchange with other tools: Import EQ…, Export EQ…,
// Export settings…, Compare…, Undo, Redo; and Help and About. It sits in the title bar; the actions
// also work by their shortcuts anywhere in the window. It owns the undo history, and every word it
// writes goes through the history's writer, so the unit follows and an import is one step.
class ExchangeMenu : public QObject {
    Q_OBJECT
  public:
    ExchangeMenu(MainWindow& form, MessageBoxes& boxes, QObject* parent = nullptr);
    ~ExchangeMenu() override;

    EditHistory& history() { return history_; }
    QMenu* menu() const { return menu_; }
    QToolButton* menuButton() const { return button_; }

    // What the link knows that the window does not.
    std::function<std::vector<std::string>()> modeNames;
    std::function<BackupKey()> backupKey;
    // A line for the trace of a run under test; empty: none.
    std::function<void(const QString&)> trace;
    // Standard file dialogs that remember the last folder; tests put their own.
    std::function<QString(const QString& title, bool save, const QString& filter)> pickFile;
    // A file with filters for several Equalizer APO channels: the one to import, or empty.
    std::function<QString(const QString& why, const QStringList& channels)> chooseApoChannel;

    // The EQ channel of the open tab (its block), or -1 on a tab without an EQ.
    int OpenEqBlock() const;

    // The steps behind the menu, without their dialogs where a path is given. showReport: the
    // import shows what it will do and writes only when the operator accepts.
    bool ImportEq(const QString& path, int block, bool showReport);
    bool ExportEq(const QString& path, int block, EqFormat format);
    bool ExportSettings(const QString& path);
    bool LoadSettings(const CompareDialog::Side& side, std::vector<ReadableSetting>& settings,
                      QString& error) const;

    // "import-eq TAB PATH", "export-eq TAB rew|apo PATH", "export-settings PATH", "undo",
    // "redo": the trace mode's commands. True if it was one.
    bool RunCommand(const QString& command);

    // VANTREL_SHOW=menu | import:PATH | compare:A:B opens that part for a screenshot.
    void ShowForScreenshot(const QString& what);

    void ImportEqClick();
    void ExportEqClick();
    void ExportSettingsClick();
    void CompareClick();
    // The manual (man vantrel-en), and the box with the version, the licence and the unit.
    void HelpClick();
    void AboutClick();
    QString AboutText() const;
    // Opens the manual; false when nothing could. Tests put their own.
    std::function<bool()> openManual;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // While the key lock holds the window, the menu and its shortcuts are off as well.
    void SetLocked(bool locked);

  private:
    void buildActions();
    void showRestored();
    QString rememberedPick(const QString& title, bool save, const QString& filter);
    std::vector<ReadableSetting> CurrentSettings() const;

    MainWindow& form_;
    MessageBoxes& boxes_;
    EditHistory history_;
    QMenu* menu_ = nullptr;
    QToolButton* button_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

}  // namespace vantrel

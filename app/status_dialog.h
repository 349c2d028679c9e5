#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace vantrel {

// The status dialog: the link's status text and the progress of a transfer. Always on
// top, no title-bar buttons; the link shows and hides it.
class StatusDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 306;
    static constexpr int ClientHeight = 85;

    explicit StatusDialog(QWidget* parent = nullptr);

    // The status refresh: text copied from the main window's LinkLabel, bar in percent.
    void ShowStatus(const QString& text, int percent);
    void CentreOnScreen();
    // The ports the search tried and why each failed, as the dialog's hint.
    void SetHint(const QString& hint);

    QLabel* LinkLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* PleaseWaitLabel = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vantrel

#pragma once

#include <QDialog>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace vantrel {

// A unit that answered, as the operator chooses it.
struct UnitChoice {
    QString name;  // empty: the site file does not know its code
    QString port;
    QString code;
    QString cause;  // a site unit that did not answer: why, where the probe knows
};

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

    // Lists the units that answered, the first one chosen, then the site's units that did
    // not, greyed; the dialog grows to hold them until the next status. unitChosen (an index
    // into units) or choiceCancelled ends the choice.
    void ShowUnitChoice(const std::vector<UnitChoice>& units,
                        const std::vector<UnitChoice>& silent = {});
    bool Choosing() const { return choosing_; }

    QLabel* LinkLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* PleaseWaitLabel = nullptr;
    // Made at the first choice.
    QTreeWidget* UnitList = nullptr;
    QPushButton* ConnectUnitButton = nullptr;
    QPushButton* CancelChoiceButton = nullptr;

  signals:
    void unitChosen(int index);
    void choiceCancelled();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildUnitChoice();
    void EndChoice();

    bool choosing_ = false;
};

}  // namespace vantrel

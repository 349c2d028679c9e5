#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace vantrel {

// The always-on-top status dialog that shows the link's progress.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* HintLabel = nullptr;
};

}  // namespace vantrel

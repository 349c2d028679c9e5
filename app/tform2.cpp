#include "app/tform2.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vantrel {

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Device Staus"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(306, 85);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    HintLabel = new QLabel(this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(HintLabel);
}

}  // namespace vantrel

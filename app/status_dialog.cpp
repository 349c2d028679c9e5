#include "app/status_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "app/window_texts.h"
#include "link/link_texts.h"
#include "widgets/translation.h"

namespace vantrel {

namespace {

// The design gives the colour as a VCL value, $00BBGGRR.
QColor FromVclColor(unsigned value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

constexpr unsigned DialogColour = 15263976;

}  // namespace

StatusDialog::StatusDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Translated(windowtext::Context, windowtext::StatusTitle));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromVclColor(DialogColour));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    LinkLabel = new QLabel(this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    QFont statusFont(QStringLiteral("Arial"));
    statusFont.setPixelSize(11);
    LinkLabel->setFont(statusFont);
    LinkLabel->setStyleSheet(QStringLiteral("color: black;"));
    LinkLabel->setGeometry(26, 12, 265, 16);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("RzProgressStatus1"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(true);
    ProgressBar->setAlignment(Qt::AlignCenter);
    ProgressBar->setFormat(QStringLiteral("%p%"));
    ProgressBar->setGeometry(24, 32, 265, 22);
    ProgressBar->setStyleSheet(QStringLiteral(
        "QProgressBar#RzProgressStatus1 { border: 1px solid #8c8c8c; background: white;"
        " color: black; }"
        "QProgressBar#RzProgressStatus1::chunk { background: #a0a0a0; }"));

    PleaseWaitLabel = new QLabel(Translated(windowtext::Context, windowtext::PleaseWait), this);
    PleaseWaitLabel->setObjectName(QStringLiteral("Label1"));
    PleaseWaitLabel->setGeometry(32, 64, 265, 16);
    // The hint must fit its 265 pixels whatever font the platform picks for Arial.
    QFont hintFont(QStringLiteral("Arial"));
    hintFont.setPixelSize(11);
    PleaseWaitLabel->setFont(hintFont);

    CentreOnScreen();
}

void StatusDialog::ShowStatus(const QString& text, int percent) {
    // The link's status words arrive as the link keeps them; the dialog shows them translated.
    LinkLabel->setText(Translated(linktext::Context, text.toUtf8().constData()));
    ProgressBar->setValue(percent);
}

void StatusDialog::SetHint(const QString& hint) {
    setToolTip(hint);
    for (QWidget* child : {static_cast<QWidget*>(LinkLabel), static_cast<QWidget*>(PleaseWaitLabel),
                           static_cast<QWidget*>(ProgressBar)})
        child->setToolTip(hint);
}

void StatusDialog::CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void StatusDialog::keyPressEvent(QKeyEvent* event) {
    // Escape would close a dialog; this one is the link's to show and hide.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace vantrel

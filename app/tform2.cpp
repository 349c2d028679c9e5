#include "app/tform2.h"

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

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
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

    RzProgressStatus1 = new QProgressBar(this);
    RzProgressStatus1->setObjectName(QStringLiteral("RzProgressStatus1"));
    RzProgressStatus1->setRange(0, 100);
    RzProgressStatus1->setValue(0);
    RzProgressStatus1->setTextVisible(true);
    RzProgressStatus1->setAlignment(Qt::AlignCenter);
    RzProgressStatus1->setFormat(QStringLiteral("%p%"));
    RzProgressStatus1->setGeometry(24, 32, 265, 22);
    RzProgressStatus1->setStyleSheet(QStringLiteral(
        "QProgressBar#RzProgressStatus1 { border: 1px solid #8c8c8c; background: white;"
        " color: black; }"
        "QProgressBar#RzProgressStatus1::chunk { background: #a0a0a0; }"));

    Label1 = new QLabel(Translated(windowtext::Context, windowtext::PleaseWait), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(32, 64, 265, 16);
    // The hint must fit its 265 pixels whatever font the platform picks for Arial.
    QFont hintFont(QStringLiteral("Arial"));
    hintFont.setPixelSize(11);
    Label1->setFont(hintFont);

    CentreOnScreen();
}

void TForm2::ShowStatus(const QString& text, int percent) {
    // The link's status words arrive as the link keeps them; the dialog shows them translated.
    LinkLabel->setText(Translated(linktext::Context, text.toUtf8().constData()));
    RzProgressStatus1->setValue(percent);
}

void TForm2::SetHint(const QString& hint) {
    setToolTip(hint);
    for (QWidget* child : {static_cast<QWidget*>(LinkLabel), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(RzProgressStatus1)})
        child->setToolTip(hint);
}

void TForm2::CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Escape would close a dialog; this one is the link's to show and hide.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace vantrel

#include "app/status_dialog.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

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
constexpr QRect StatusPlace{26, 12, 265, 16};

// The choice of units: room for seven rows before the list scrolls.
constexpr int ChoiceWidth = 440;
constexpr int ChoiceHeight = 226;
constexpr int ChoiceMargin = 16;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 26;

QFont DialogFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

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
    LinkLabel->setGeometry(StatusPlace);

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
    EndChoice();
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

void StatusDialog::BuildUnitChoice() {
    UnitList = new QTreeWidget(this);
    UnitList->setObjectName(QStringLiteral("UnitList"));
    UnitList->setFont(DialogFont());
    UnitList->setRootIsDecorated(false);
    UnitList->setUniformRowHeights(true);
    UnitList->setAllColumnsShowFocus(true);
    UnitList->setStyleSheet(QStringLiteral("QTreeWidget#UnitList::item { padding: 2px 0; }"));
    UnitList->setHeaderLabels({Translated(windowtext::Context, windowtext::UnitNameColumn),
                               Translated(windowtext::Context, windowtext::UnitPortColumn),
                               Translated(windowtext::Context, windowtext::UnitCodeColumn)});
    UnitList->setAccessibleName(Translated(windowtext::Context, windowtext::ChooseUnit));
    const int listWidth = ChoiceWidth - 2 * ChoiceMargin;
    UnitList->setGeometry(ChoiceMargin, 32, listWidth,
                          ChoiceHeight - 32 - ButtonHeight - 2 * 12);
    // Name and port share what the code leaves; a long one is elided, its tooltip whole.
    UnitList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UnitList->header()->setStretchLastSection(true);
    const int codeWidth = UnitList->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD")) + 12;
    // Room kept for the scroll bar of a long list.
    const int shared = listWidth - 2 * UnitList->frameWidth() - codeWidth -
                       UnitList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    UnitList->setColumnWidth(0, shared / 2);
    UnitList->setColumnWidth(1, shared / 2);
    connect(UnitList, &QTreeWidget::itemActivated, this, [this] { ConnectUnitButton->click(); });

    // Made in the order they are read: a screen reader lists the children as they were made.
    const int buttonTop = ChoiceHeight - 12 - ButtonHeight;
    ConnectUnitButton = new QPushButton(Translated(windowtext::Context, windowtext::Connect), this);
    ConnectUnitButton->setObjectName(QStringLiteral("ConnectUnitButton"));
    ConnectUnitButton->setGeometry(ChoiceWidth - ChoiceMargin - 2 * ButtonWidth - 8, buttonTop,
                                   ButtonWidth, ButtonHeight);
    connect(ConnectUnitButton, &QPushButton::clicked, this, [this] {
        const int row = UnitList->currentIndex().row();
        if (row < 0) return;
        EndChoice();
        emit unitChosen(row);
    });
    CancelChoiceButton =
        new QPushButton(Translated(windowtext::Context, windowtext::CancelChoice), this);
    CancelChoiceButton->setObjectName(QStringLiteral("CancelChoiceButton"));
    CancelChoiceButton->setGeometry(ChoiceWidth - ChoiceMargin - ButtonWidth, buttonTop,
                                    ButtonWidth, ButtonHeight);
    connect(CancelChoiceButton, &QPushButton::clicked, this, [this] {
        EndChoice();
        emit choiceCancelled();
    });
    // Tab goes list, Connect, Cancel.
    setTabOrder(UnitList, ConnectUnitButton);
    setTabOrder(ConnectUnitButton, CancelChoiceButton);
}

void StatusDialog::ShowUnitChoice(const std::vector<UnitChoice>& units,
                                  const std::vector<UnitChoice>& silent) {
    if (!UnitList) BuildUnitChoice();
    UnitList->clear();
    for (const UnitChoice& unit : units) {
        auto* row = new QTreeWidgetItem(
            UnitList, {unit.name.isEmpty() ? Translated(windowtext::Context, windowtext::NotInSite)
                                           : unit.name,
                       unit.port, unit.code});
        for (int column = 0; column < row->columnCount(); ++column)
            row->setToolTip(column, row->text(column));
    }
    // After the others, so a row's index is still the answering unit's; never chosen.
    for (const UnitChoice& unit : silent) {
        auto* row = new QTreeWidgetItem(
            UnitList, {unit.name, unit.port, Translated(windowtext::Context, windowtext::NoAnswer)});
        row->setFlags(Qt::NoItemFlags);
        const QString why =
            unit.cause.isEmpty() ? Translated(windowtext::Context, windowtext::NoAnswer) : unit.cause;
        for (int column = 0; column < row->columnCount(); ++column) row->setToolTip(column, why);
    }
    if (!units.empty()) UnitList->setCurrentItem(UnitList->topLevelItem(0));
    LinkLabel->setText(Translated(windowtext::Context, windowtext::ChooseUnit));
    LinkLabel->setGeometry(ChoiceMargin, 10, ChoiceWidth - 2 * ChoiceMargin, 16);
    ProgressBar->hide();
    PleaseWaitLabel->hide();
    for (QWidget* part : {static_cast<QWidget*>(UnitList), static_cast<QWidget*>(ConnectUnitButton),
                          static_cast<QWidget*>(CancelChoiceButton)})
        part->show();
    ConnectUnitButton->setDefault(true);
    choosing_ = true;
    setFixedSize(ChoiceWidth, ChoiceHeight);
    CentreOnScreen();
    if (!isVisible()) show();
    raise();
    activateWindow();
    UnitList->setFocus();
}

void StatusDialog::EndChoice() {
    if (!choosing_) return;
    choosing_ = false;
    for (QWidget* part : {static_cast<QWidget*>(UnitList), static_cast<QWidget*>(ConnectUnitButton),
                          static_cast<QWidget*>(CancelChoiceButton)})
        part->hide();
    LinkLabel->setGeometry(StatusPlace);
    ProgressBar->show();
    PleaseWaitLabel->show();
    setFixedSize(ClientWidth, ClientHeight);
    CentreOnScreen();
}

void StatusDialog::CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void StatusDialog::keyPressEvent(QKeyEvent* event) {
    // Escape would close a dialog; this one is the link's to show and hide. While the
    // operator chooses a unit, it is the choice's Cancel.
    if (event->key() == Qt::Key_Escape) {
        if (choosing_) CancelChoiceButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vantrel

#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/after_first_frame.h"
#include "app/window_builder.h"
#include "app/window_frame.h"
#include "app/window_texts.h"
#include "eq/eq_defaults.h"
#include "eq_view/eq_graph_view.h"
#include "program_info.h"
#include "widgets/accessible_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/edit_box.h"
#include "widgets/palette.h"
#include "widgets/track_bar.h"
#include "widgets/translation.h"
#include "widgets/window_style.h"

namespace vantrel {

namespace {

struct TabInfo {
    const char* name;
    const char* caption;
    const char* accessible;
};

// Tag = page index; the block of each page is TabBlocks[tag].
constexpr std::array<TabInfo, MainWindow::TabCount> Tabs{{
    {"FormTabBtn1", windowtext::TabCaptions[0], "Music tab"},
    {"FormTabBtn2", windowtext::TabCaptions[1], "MIC tab"},
    {"FormTabBtn3", windowtext::TabCaptions[2], "Effect tab"},
    {"FormTabBtn4", windowtext::TabCaptions[3], "Main output tab"},
    {"FormTabBtn5", windowtext::TabCaptions[4], "Center output tab"},
    {"FormTabBtn6", windowtext::TabCaptions[5], "SUB output tab"},
    {"FormTabBtn7", windowtext::TabCaptions[6], "SUR output tab"},
    {"FormTabBtn8", windowtext::TabCaptions[7], "System tab"},
}};

constexpr int TabButtonWidth = 94;
constexpr int TitleButtonWidth = 34;
constexpr int BottomGroupHeight = MainWindow::BottomBarHeight;
// The graph's inner panel sits inside the graph panel with room for the axis labels.
constexpr int GraphLeft = 40;
constexpr int GraphTop = 13;
constexpr int GraphRight = 13;
constexpr int FrequencyLabelRoom = 14;
constexpr int EqGroupWidth = 170;

// The title picture: a stretched gradient with a thin highlight along its bottom edge.
class TitlePicture : public QFrame {
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, look::TitleTop);
        fill.setColorAt(1, look::TitleBottom);
        painter.fillRect(rect(), fill);
        painter.setPen(look::PanelEdge);
        painter.drawLine(0, height() - 1, width(), height() - 1);
        // The unit's mark: three bars of a level meter.
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor bars[] = {look::Accent, QColor(0x52, 0xab, 0xe1), QColor(0xff, 0xff, 0xff)};
        for (int i = 0; i < 3; ++i) {
            const int h = 6 + 4 * i;
            painter.fillRect(QRect(10 + 5 * i, height() - 6 - h, 3, h), bars[i]);
        }
    }
};

}  // namespace

MainWindow::MainWindow(ParameterModel& model, QWidget* parent)
    : MainWindow(model, ChannelPages::AtOnce, parent) {}

MainWindow::MainWindow(ParameterModel& model, ChannelPages channelPages, QWidget* parent)
    : QWidget(parent),
      model_(model),
      looks_(bindings_, focus_, model),
      modelWriter_(model),
      entry_(bindings_, focus_, looks_, model),
      refresh_(bindings_, roles_, focus_, looks_, entry_, model) {
    channelPagesBuilt_ = channelPages == ChannelPages::AtOnce;
    systemPageBuilt_ = channelPagesBuilt_;
    setUpWindow();
    buildControls();
    createGraphAndChannels();
    layoutChildren();
    shareTheOpenTab();
    wireHelpers();
    prepareFirstShowing();
    // The form sees every wheel turn first, as the design's form does.
    qApp->installEventFilter(this);
    placeOnScreen();
    if (!channelPagesBuilt_) AfterFirstFrame::Run(*this, [this] { buildLaterPages(true, true); });
    // Before the later pages, after whatever main() queues behind the frame (the probe first).
    AfterFirstFrame::Run(*this, [this] {
        const QPointer<QWidget> waiting = std::exchange(shownAfterFirstFrame_, nullptr);
        if (waiting && !waiting->isVisible()) waiting->show();
    });
    graphTimer_.setInterval(15);
    connect(&graphTimer_, &QTimer::timeout, this, &MainWindow::GraphTimerTick);
    // The tick has work only after an edit; the window sleeps in between.
    entry_.onEqEdit = [this] {
        if (graphTicking_ && !graphTimer_.isActive()) graphTimer_.start();
    };
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { revealInBody(now); });
}

void MainWindow::setUpWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vantrel En"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DesignWidth, DesignHeight);
    setMinimumSize(DesignWidth, DesignHeight);
    QFont base(QStringLiteral("Arial"));
    base.setPixelSize(12);
    setFont(base);
}

void MainWindow::buildControls() {
    buildScrolledBody();
    buildTitleBar();
    buildTabStrip();
    buildEditorArea();
    buildGraphPanel();
    buildHiddenHelpers();
    buildEdgeGrips();
    layoutChildren();
    const SystemPageControls system =
        BuildWindowControls(*this, *this, channelPagesBuilt_, systemPageBuilt_);
    if (systemPageBuilt_) takeSystemPageControls(system);
    layoutChildren();  // the reading order takes the controls' places
    RestoreTabOrder(*this, *this);
    keepEqFieldPointers();
    buildKeyboardShortcuts();
}

void MainWindow::EnsureChannelPages() {
    buildLaterPages(true, false);
}

void MainWindow::EnsureSystemPage() {
    buildLaterPages(false, true);
}

void MainWindow::takeSystemPageControls(const SystemPageControls& system) {
    passwords_.setControls(system.passwords);
    modeList_.setControls(system.modes);
    backupList_.setControls(system.backups);
}

void MainWindow::buildLaterPages(bool channelPages, bool systemPage) {
    channelPages = channelPages && !channelPagesBuilt_;
    systemPage = systemPage && !systemPageBuilt_;
    if (!channelPages && !systemPage) return;
    std::vector<QWidget*> roots;
    if (channelPages) {
        channelPagesBuilt_ = true;
        for (int page = FirstChannelPage; page <= LastChannelPage; ++page) {
            BuildChannelPage(*this, page);
            roots.push_back(Pages[page]);
        }
    }
    if (systemPage) {
        systemPageBuilt_ = true;
        const SystemPageControls system = BuildSystemPage(*this);
        // The mode list and the backups show what they were asked to show before.
        takeSystemPageControls(system);
        roots.push_back(Pages[SystemPage]);
        if (system.passwords.FirstCheckGrop) roots.push_back(system.passwords.FirstCheckGrop);
    }
    RestoreTabOrder(*this, *this);
    if (channelPages) keepEqFieldPointers();
    // The table of every control again, without the first showing's other steps (the
    // keyboard's field, the operating mode), which have run already.
    bindings_.Bind(this);
    roles_.Build(bindings_);
    if (handlersConnected_) {
        for (QWidget* root : roots) connectHandlersUnder(root);
        if (systemPage) connectSystemHelpers();
    }
    // What the rest of the window shows already. On the System page, the user-level buttons'
    // refresh also closes the user-level group and gates the administrator's controls, as
    // the first showing's refresh did.
    if (shownOnce_) refresh_.ShowMirrorOnNewControls(roots);
}

void MainWindow::keepEqFieldPointers() {
    ComEQFreBar = findChild<TrackBar*>(QStringLiteral("ComEQFreBar"));
    // One walk over the window's controls, not one per field.
    QHash<QString, EditBox*> edits;
    for (EditBox* edit : findChildren<EditBox*>()) edits.insert(edit->objectName(), edit);
    bandFrequencyFields_.clear();
    for (const EqAreaDesc& area : EqAreas()) {
        auto& fields = bandFrequencyFields_[area.block];
        for (int band = 1;; ++band) {
            const QString name = QString::fromStdString(BandNames(area, band).freqEdit);
            EditBox* field = edits.value(name);
            if (!field) break;
            fields.push_back(field);
        }
    }
}

void MainWindow::createGraphAndChannels() {
    graph_ = std::make_unique<EqGraph>(GraphPicture, GraphFrame, model_);
    graphEditor_ = std::make_unique<EqGraphEditor>(*graph_, bindings_, focus_, entry_, model_);
    channels_ = std::make_unique<ChannelHandlers>(ChannelHandlers::Parts{
        bindings_, roles_, looks_, entry_, refresh_, *graph_, focus_, model_});
}

void MainWindow::shareTheOpenTab() {
    const auto openTab = [this] { return currentTabAddress_; };
    graphEditor_->currentTabAddress = openTab;
    channels_->currentTabAddress = openTab;
    looks_.currentTabAddress = openTab;
    entry_.currentTabAddress = openTab;
    refresh_.currentTabAddress = openTab;
}

void MainWindow::wireHelpers() {
    entry_.setWriter(&modelWriter_);
    entry_.NoEqField = NoEqField;
    entry_.EQPassLabel = EQPassLabel;
    entry_.MusEQAllpassBtn = MusEQAllpassBtn;
    passwords_.openSystemTab = [this] { TabButtonClick(TabButtons[SystemPage]); };
    backupList_.clearLog = [this] { LogMemo->clear(); };
    backupList_.log = [this](const QString& line) { LogMemo->appendPlainText(line); };
    refresh_.drawEqCurve = [this](int band, int block) { graph_->DrawEqCurve(band, block); };
}

void MainWindow::prepareFirstShowing() {
    onBuildBindings = [this] {
        bindings_.BuildBindings(this, model_, focus_);
        roles_.Build(bindings_);
        if (handlersConnected_) return;
        handlersConnected_ = true;
        connectHandlersUnder(this);
    };
    onResetEqBands = [this] { refresh_.ResetEqBands(AllBlocks); };
}

void MainWindow::connectHandlersUnder(QWidget* root) {
    entry_.ConnectHandlers(root);
    refresh_.ConnectHandlers(root);
    // Their controls are on the System page, which may come later.
    if (root == this && systemPageBuilt_) connectSystemHelpers();
    graphEditor_->ConnectHandlers(root);
    channels_->ConnectHandlers(root);
}

void MainWindow::connectSystemHelpers() {
    modeList_.ConnectHandlers();
    backupList_.ConnectHandlers();
    passwords_.ConnectHandlers();
}

void MainWindow::placeOnScreen() {
    availableGeometry = [this] {
        const QScreen* screen = this->screen();
        return screen ? screen->availableGeometry() : QRect(0, 0, DesignWidth, DesignHeight);
    };
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
        FitIntoScreen(screen->availableGeometry());
    }
}

void MainWindow::FitIntoScreen(const QRect& available) {
    const QSize design(DesignWidth, DesignHeight);
    setMinimumSize(LeastWindowSize(design, available));
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setGeometry(FrameInsideScreen(geometry(), design, available, bar));
}

void MainWindow::buildScrolledBody() {
    BodyViewport = new QWidget(this);
    BodyViewport->setObjectName(QStringLiteral("BodyViewport"));
    BodyCanvas = new QWidget(BodyViewport);
    BodyCanvas->setObjectName(QStringLiteral("BodyCanvas"));
    const auto makeBar = [this](Qt::Orientation orientation, const char* name,
                                const char* accessible) {
        auto* bar = new QScrollBar(orientation, this);
        bar->setObjectName(QString::fromLatin1(name));
        SetAccessibleName(bar, QString::fromLatin1(accessible));
        bar->setToolTip(QString::fromLatin1(accessible));
        bar->setSingleStep(20);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { layoutChildren(); });
        return bar;
    };
    BodyHorizontalBar =
        makeBar(Qt::Horizontal, "BodyHorizontalBar", "Scroll the window left and right");
    BodyVerticalBar = makeBar(Qt::Vertical, "BodyVerticalBar", "Scroll the window up and down");
}

void MainWindow::revealInBody(QWidget* control) {
    if (!control || !BodyCanvas->isAncestorOf(control)) return;
    const QRect at(control->mapTo(BodyViewport, QPoint(0, 0)), control->size());
    const auto reveal = [](QScrollBar* bar, int start, int end, int visible) {
        if (!bar->isVisible()) return;
        if (start < 0 || end - start > visible)
            bar->setValue(bar->value() + start);
        else if (end > visible)
            bar->setValue(bar->value() + end - visible);
    };
    reveal(BodyHorizontalBar, at.left(), at.left() + at.width(), BodyViewport->width());
    reveal(BodyVerticalBar, at.top(), at.top() + at.height(), BodyViewport->height());
}

void MainWindow::buildEdgeGrips() {
    const Qt::Edges edges[] = {Qt::LeftEdge,
                               Qt::RightEdge,
                               Qt::TopEdge,
                               Qt::BottomEdge,
                               Qt::LeftEdge | Qt::TopEdge,
                               Qt::RightEdge | Qt::TopEdge,
                               Qt::LeftEdge | Qt::BottomEdge,
                               Qt::RightEdge | Qt::BottomEdge};
    for (std::size_t i = 0; i < EdgeGrips.size(); ++i) EdgeGrips[i] = new EdgeGrip(edges[i], this);
}

void MainWindow::buildKeyboardShortcuts() {
    const auto add = [this](const QKeySequence& key, const std::function<void()>& run) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    const auto step = [this](int by) {
        openTabByKeyboard(((currentTabAddress_ & 0xFF) + by + TabCount) % TabCount);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [step] { step(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [step] { step(1); });
    // Shift+Tab arrives as Backtab; Qt matches Ctrl+Shift+Tab to it as well.
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [step] { step(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [step] { step(-1); });
    for (int page = 0; page < TabCount; ++page)
        add(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + page)),
            [this, page] { openTabByKeyboard(page); });
}

void MainWindow::openTabByKeyboard(int page) {
    // The key lock holds the window on the System page with the tab strip disabled.
    if (!TopTileGrop->isEnabled()) return;
    TabButtonClick(TabButtons[page]);
    TabButtons[page]->setFocus();
}

MainWindow::~MainWindow() {
    // The controls outlive the window's logic (they go with QWidget's destructor): let none
    // of them call back into it on the way out (a focus leaving an edit box, a moved slider).
    qApp->removeEventFilter(this);
    // Qt would drop this connection only in ~QObject, after QWidget's destructor has moved
    // the focus among the dying controls and so called revealInBody on a window that is
    // no longer a MainWindow.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The value entry's and the passwords' connections ended with them; what is connected to
    // the window itself stays quiet.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void MainWindow::buildTitleBar() {
    TitleImage = new TitlePicture(this);
    TitleImage->setObjectName(QStringLiteral("Image2"));
    TitleImage->setAttribute(Qt::WA_TransparentForMouseEvents);

    // "* Vantrel En 1.1.7*" with the version of this build.
    TitleLabel =
        new QLabel(QStringLiteral("* %1 %2*")
                       .arg(QString::fromUtf8(ProgramName), QString::fromUtf8(ProgramVersion)),
                   this);
    TitleLabel->setObjectName(QStringLiteral("Label77"));
    look::SetTextColours(TitleLabel, look::CaptionText);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    TitleLabel->setFont(titleFont);
    TitleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    UnitLabel = new QLabel(this);
    UnitLabel->setObjectName(QStringLiteral("UnitLabel"));
    look::SetTextColours(UnitLabel, look::CaptionText);
    QFont unitFont(QStringLiteral("Arial"));
    unitFont.setPixelSize(12);
    UnitLabel->setFont(unitFont);
    UnitLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto makeTitleButton = [this](const char* name, BitmapButton::Glyph glyph,
                                  const char* accessible, const char* tip) {
        auto* button = new BitmapButton(QString::fromLatin1(name), {}, this);
        button->setGlyph(glyph);
        button->setFocusPolicy(Qt::NoFocus);
        SetAccessibleName(button, QString::fromLatin1(accessible));
        button->setToolTip(QString::fromLatin1(tip));
        return button;
    };
    MinimiseButton = makeTitleButton("RzBmpButton2", BitmapButton::Glyph::Minimise, "Minimise",
                                     "Minimise the window");
    MaximiseButton = makeTitleButton("RzBmpButton1", BitmapButton::Glyph::Maximise, "Maximise",
                                     "Maximise the window, or give it its size back");
    CloseButton =
        makeTitleButton("RzBmpButton3", BitmapButton::Glyph::Close, "Close", "Close the editor");
    connect(MaximiseButton, &QAbstractButton::clicked, this, &MainWindow::MaximiseButtonClick);
    connect(MinimiseButton, &QAbstractButton::clicked, this, &MainWindow::MinimiseButtonClick);
    connect(CloseButton, &QAbstractButton::clicked, this, &MainWindow::CloseButtonClick);
}

void MainWindow::buildTabStrip() {
    // The tab strip stays under the title bar while the body scrolls.
    TopTileGrop = new FilledPanel(QStringLiteral("TopTileGrop"), look::PanelBlue, this);
    QFont tabFont(QStringLiteral("Arial"));
    tabFont.setPixelSize(13);
    tabFont.setBold(true);
    for (int i = 0; i < TabCount; ++i) {
        auto* button =
            new BitmapButton(QString::fromLatin1(Tabs[i].name),
                             Translated(windowtext::Context, Tabs[i].caption), TopTileGrop);
        button->setTag(i);
        button->setFont(tabFont);
        SetAccessibleName(button, QString::fromLatin1(Tabs[i].accessible));
        button->setToolTip(QStringLiteral("Open the ") + QString::fromLatin1(Tabs[i].accessible));
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { TabButtonClick(button); });
        TabButtons[i] = button;
    }
    LinkLabel = new QLabel(TopTileGrop);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    LinkLabel->hide();
}

void MainWindow::buildEditorArea() {
    EditorPanel = new FilledPanel(QStringLiteral("RzGroupBox2"), look::WindowBlue, BodyCanvas);
    FormPageItem = new QStackedWidget(EditorPanel);
    FormPageItem->setObjectName(QStringLiteral("FormPageItem"));
    for (int i = 0; i < TabCount; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        SetAccessibleName(page, QString::fromLatin1(Tabs[i].caption).simplified() +
                                QStringLiteral(" page"));
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, look::WindowBlue);
        palette.setColor(QPalette::WindowText, Qt::white);
        page->setPalette(palette);
        FormPageItem->addWidget(page);
        Pages[i] = page;
    }

    auto* bandInFocus =
        new GroupBox(QStringLiteral("EQCotrolGrop"),
                     Translated(windowtext::Context, windowtext::CurrentBand), EditorPanel);
    SetAccessibleName(bandInFocus, QStringLiteral("Band in focus"));
    bandInFocus->setPlainTitle();
    EQCotrolGrop = bandInFocus;
}

void MainWindow::buildGraphPanel() {
    GraphPanel =
        new FilledPanel(QStringLiteral("AdvPanel1"), look::PanelBlue, BodyCanvas, look::PanelEdge);
    GraphFrame = new FilledPanel(QStringLiteral("AdvPanel2"), Qt::black, GraphPanel);
    GraphPicture = new EqGraphPicture(GraphFrame);

    // The buttons' bar stays at the window's bottom while the body scrolls, so Connect and
    // the EQ buttons are on the screen of a small laptop too; it goes with the graph panel.
    BottomBar = new FilledPanel(QStringLiteral("BottomBar"), look::PanelBlue, this);
    BottomGroup = new FilledPanel(QStringLiteral("RzGroupBox3"), {}, BottomBar);
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPixelSize(12);
    buttonFont.setBold(true);
    auto makeButton = [&](const char* name, const char* caption, const char* accessible,
                          const char* tip) {
        auto* button = new BitmapButton(QString::fromLatin1(name),
                                        Translated(windowtext::Context, caption), BottomGroup);
        button->setFont(buttonFont);
        SetAccessibleName(button, QString::fromLatin1(accessible));
        button->setToolTip(QString::fromLatin1(tip));
        return button;
    };
    LinkBtn = makeButton("LinkBtn", windowtext::Connect, "Connect to the unit",
                         "Search the serial ports for the unit and connect");
    UnLinkBtn = makeButton("UnLinkBtn", windowtext::Disconnect, "Disconnect from the unit",
                           "Close the link to the unit");
    SingleDiscoGrop = new FilledPanel(QStringLiteral("SingleDiscoGrop"), {}, BottomGroup);
    EQResetBtn = makeButton("EQResetBtn", windowtext::EqReset, "Reset the EQ of this tab",
                            "Set every band of this tab's EQ back to its default");
    // Named after the tab on show by the tab switch.
    MusEQAllpassBtn = makeButton("MusEQAllpassBtn", windowtext::EqPassButton, "EQ pass of this tab",
                                 "Bypass this tab's EQ");
    MusEQAllpassBtn->setToggle(BitmapButton::Toggle::DownFace);
}

void MainWindow::buildHiddenHelpers() {
    PortComboBox = new QComboBox(this);
    PortComboBox->setObjectName(QStringLiteral("ComComboBox1"));
    PortComboBox->hide();
    HiddenSystemTabButton = new BitmapButton(QStringLiteral("ExampleBtn"), {}, this);
    HiddenSystemTabButton->setTag(SystemPage);
    HiddenSystemTabButton->hide();
    connect(HiddenSystemTabButton, &QAbstractButton::clicked, this,
            [this] { TabButtonClick(HiddenSystemTabButton); });
    LogMemo = new QPlainTextEdit(Pages[0]);
    LogMemo->setObjectName(QStringLiteral("Memo2"));
    LogMemo->setReadOnly(true);
    LogMemo->hide();
}

void MainWindow::layoutChildren() {
    const int windowWidth = width();
    TitleImage->setGeometry(0, 0, windowWidth, TitleHeight);
    TitleLabel->setGeometry(34, 0, 320, TitleHeight);
    // Right of the title's menu button, up to the title buttons.
    const int unitLeft = 432;
    UnitLabel->setGeometry(
        unitLeft, 0, std::max(0, windowWidth - 3 * TitleButtonWidth - 12 - unitLeft), TitleHeight);
    const int titleButtonY = 2, titleButtonH = TitleHeight - 4;
    CloseButton->setGeometry(windowWidth - TitleButtonWidth - 2, titleButtonY, TitleButtonWidth,
                             titleButtonH);
    MaximiseButton->setGeometry(windowWidth - 2 * TitleButtonWidth - 2, titleButtonY,
                                TitleButtonWidth, titleButtonH);
    MinimiseButton->setGeometry(windowWidth - 3 * TitleButtonWidth - 2, titleButtonY,
                                TitleButtonWidth, titleButtonH);

    // Between the tab strip and the bottom bar: the canvas, scrolled when the window is
    // smaller than the design.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool graphShown = GraphPanel->isVisibleTo(this);
    const int top = TitleHeight + TabStripHeight;
    const int bottom = graphShown ? BottomGroupHeight : 0;
    const BodyLayout body = LayOutBody(size(), QSize(DesignWidth, DesignHeight), top, bar, bottom);
    BodyViewport->setGeometry(body.viewport);
    BodyHorizontalBar->setRange(0, body.range.x());
    BodyHorizontalBar->setPageStep(body.viewport.width());
    BodyHorizontalBar->setGeometry(0, body.viewport.bottom() + 1, body.viewport.width(), bar);
    BodyHorizontalBar->setVisible(body.horizontalBar);
    BodyVerticalBar->setRange(0, body.range.y());
    BodyVerticalBar->setPageStep(body.viewport.height());
    BodyVerticalBar->setGeometry(body.viewport.right() + 1, top, bar, body.viewport.height());
    BodyVerticalBar->setVisible(body.verticalBar);
    // The canvas's first rows lie under the title bar and the tab strip, so that the controls
    // keep their design positions in the window while nothing is scrolled.
    BodyCanvas->setGeometry(-BodyHorizontalBar->value(), -top - BodyVerticalBar->value(),
                            body.canvas.width(), body.canvas.height());
    for (EdgeGrip* grip : EdgeGrips) {
        grip->setVisible(!maximised_);
        grip->place();
    }

    const int w = body.canvas.width();
    const int h = body.canvas.height();
    // The tab strip follows the body sideways only.
    TopTileGrop->setGeometry(-BodyHorizontalBar->value(), TitleHeight, w, TabStripHeight);
    for (int i = 0; i < TabCount; ++i)
        TabButtons[i]->setGeometry(4 + i * (TabButtonWidth + 2), 0, TabButtonWidth, TabStripHeight);
    if (NormalVolPanel) NormalVolPanel->move(w - NormalVolPanel->width() - 2, 0);

    // The editor area keeps its design height above the graph; on the System page the
    // graph panel is hidden and the page takes the whole height.
    const int editorTop = TitleHeight + TabStripHeight;
    const int graphTop = graphShown ? GraphPanelTop : h;
    EditorPanel->setGeometry(0, editorTop, w, graphTop - editorTop);
    const bool eqShown = EQCotrolGrop->isVisibleTo(EditorPanel);
    const int pageWidth = eqShown ? w - EqGroupWidth - 6 : w;
    FormPageItem->setGeometry(0, 0, pageWidth, EditorPanel->height());
    EQCotrolGrop->setGeometry(w - EqGroupWidth - 4, 2, EqGroupWidth, EditorPanel->height() - 4);

    GraphPanel->setGeometry(0, GraphPanelTop, w, h - GraphPanelTop);
    const int panelHeight = GraphPanel->height();
    GraphFrame->setGeometry(GraphLeft, GraphTop, w - GraphLeft - GraphRight,
                            panelHeight - GraphTop - FrequencyLabelRoom - BottomGroupHeight);
    GraphPicture->setGeometry(0, 0, GraphFrame->width(), GraphFrame->height());
    if (EQPassLabel) EQPassLabel->setGeometry(0, 0, GraphFrame->width(), 60);
    BottomBar->setVisible(graphShown);
    BottomBar->setGeometry(0, height() - BottomGroupHeight, windowWidth, BottomGroupHeight);
    BottomGroup->setGeometry(6, 0, windowWidth - 12, BottomGroupHeight - 4);
    const int by = 6;
    const int bh = 30;
    LinkBtn->setGeometry(0, by, 104, bh);
    UnLinkBtn->setGeometry(110, by, 104, bh);
    SingleDiscoGrop->setGeometry(230, by - 2, 360, bh + 4);
    const int right = BottomGroup->width();
    MusEQAllpassBtn->setGeometry(right - 96, by, 96, bh);
    EQResetBtn->setGeometry(right - 200, by, 98, bh);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
    FormResize();
}

void MainWindow::FormResize() {
    // The grid is drawn once per size; the curve of the open tab is drawn over it.
    if (GraphPicture->size() == GraphPicture->gridSize()) return;
    GraphPicture->DrawGrid(GraphPanel);
    if (graph_) drawOpenTab();
}

void MainWindow::paintEvent(QPaintEvent*) {
    firstFramePainted_ = true;
    QPainter painter(this);
    painter.fillRect(rect(), look::WindowBlue);
}

void MainWindow::ShowAfterFirstFrame(QWidget& other) {
    if (firstFramePainted_ || !isVisible()) {
        shownAfterFirstFrame_ = nullptr;
        if (!other.isVisible()) other.show();
        return;
    }
    shownAfterFirstFrame_ = &other;
}

void MainWindow::HideAfterFirstFrame(QWidget& other) {
    if (shownAfterFirstFrame_ == &other) shownAfterFirstFrame_ = nullptr;
    other.hide();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // The screen the window opens on may not be the primary one, and it may move to another.
    if (availableGeometry) FitIntoScreen(availableGeometry());
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, [this] {
            if (availableGeometry && !maximised_) FitIntoScreen(availableGeometry());
        });
    FormShow();
}

void MainWindow::FormShow() {
    if (onBuildBindings) {
        // Twice, as the design does: the second run must leave the same state.
        onBuildBindings();
        onBuildBindings();
    }
    if (onResetEqBands) onResetEqBands();
    if (onStartLink) onStartLink();
    if (onPrepareBackups) onPrepareBackups();
    TabButtonClick(TabButtons[0]);
    TabButtons[0]->setFocus();
    graphTicking_ = true;
    if (graphEditor_->flushWaiting()) graphTimer_.start();
    graphEditor_->setReady();
}

void MainWindow::TabButtonClick(QObject* sender) {
    lendTabButtonsToLooks();
    currentTabAddress_ = looks_.ApplyControlLook(sender, lookcode::TabButtons);
    const int block = currentTabAddress_ >> 8;
    const int page = currentTabAddress_ & 0xFF;
    if (page >= FirstChannelPage && page <= LastChannelPage) EnsureChannelPages();
    if (page == SystemPage) EnsureSystemPage();
    entry_.PointPassButton(block);
    if (page < EqChannelCount) {
        // Orange marks MIC group B; it is chosen for the tab being opened.
        graph_->ChooseCurveColour(model_.micGroup == 1 && page == 1, block);
        drawTabCurve(page, block);
        pointKeyboardAtFocusedBand(page, block);
    }
    applyPageVisibility(page);
    FormPageItem->setCurrentIndex(page);
}

void MainWindow::lendTabButtonsToLooks() {
    // The tab buttons are the look's table; before the bindings exist they are our own.
    if (bindings_.TabButtons[0]) return;
    for (int i = 0; i < TabCount; ++i) bindings_.TabButtons[i] = TabButtons[i];
}

void MainWindow::pointKeyboardAtFocusedBand(int page, int block) {
    const auto fields = bandFrequencyFields_.find(block);
    const int band = focus_.focusedBand[page];
    if (fields == bandFrequencyFields_.end() || band < 0 || band >= int(fields->second.size()))
        return;
    EditBox* field = fields->second[band];
    focus_.focusedEqField = field;
    // The common editor shows a band of the tab on show, never a hidden tab's.
    if (!commonEditorShowsBlock(block)) looks_.FocusCommonEqEditor(field->address());
}

bool MainWindow::commonEditorShowsBlock(int block) const {
    if (!ComEQFreBar) return true;  // nothing to point
    const auto shown = ComEQFreBar->address();
    return BlockOf(shown) == block && IsBandValueSlot(EqSlotOfAddress(shown) & 0xFF);
}

void MainWindow::applyPageVisibility(int page) {
    const bool system = page == SystemPage;
    GraphPanel->setVisible(!system);
    EQCotrolGrop->setVisible(!system);
    SingleDiscoGrop->setVisible(!system && page != 1 && page != 2);
    layoutChildren();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this &&
            entry_.FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // No system title bar: the window's own background drags it.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MainWindow::MaximiseButtonClick() {
    if (maximised_) {
        maximised_ = false;
        setGeometry(normalGeometry_);
        MaximiseButton->setGlyph(BitmapButton::Glyph::Maximise);
        SetAccessibleName(MaximiseButton, QStringLiteral("Maximise"));
        layoutChildren();
        return;
    }
    normalGeometry_ = geometry();
    maximised_ = true;
    // The available geometry is the screen less the task bar.
    setGeometry(availableGeometry());
    MaximiseButton->setGlyph(BitmapButton::Glyph::Restore);
    SetAccessibleName(MaximiseButton, QStringLiteral("Restore"));
    layoutChildren();
}

void MainWindow::ShowConnectedUnit(const QString& unit) {
    UnitLabel->setText(unit);
    UnitLabel->setToolTip(unit);
    const QString name = QString::fromUtf8(ProgramName);
    setWindowTitle(unit.isEmpty() ? name : name + QStringLiteral(" \u2014 ") + unit);
}

void MainWindow::MinimiseButtonClick() {
    showMinimized();
}

void MainWindow::CloseButtonClick() {
    close();
}

void MainWindow::GraphTimerTick() {
    // A drag writes and redraws at its own steps.
    if (!graphEditor_->dragging()) graphEditor_->FlushEqEdit();
    // Nothing left: the next edit starts the tick again, 15 ms before its flush.
    if (!graphEditor_->flushWaiting()) graphTimer_.stop();
}

void MainWindow::drawOpenTab() {
    const int page = currentTabAddress_ & 0xFF;
    if (page < EqChannelCount) drawTabCurve(page, currentTabAddress_ >> 8);
}

void MainWindow::drawTabCurve(int page, int block) {
    graph_->DrawEqCurve(WholeGroup, block);
    graph_->DrawEqCurve(focus_.focusedBand[page], block);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    event->accept();  // closing is never refused
}

}  // namespace vantrel

#pragma once

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "admin_view/passwords.h"
#include "app/window_controls.h"
#include "channels/channel_handlers.h"
#include "eq_view/eq_graph.h"
#include "eq_view/eq_graph_editor.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"
#include "presets_view/backup_list.h"
#include "presets_view/mode_list.h"
#include "window/binding_table.h"
#include "window/button_roles.h"
#include "window/control_looks.h"
#include "window/eq_focus_state.h"
#include "window/value_entry.h"
#include "window/window_refresh.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QComboBox;
class QScrollBar;
class QStackedWidget;

namespace vantrel {

class BitmapButton;
class EqGraphPicture;
class EditBox;
class Panel;
class EdgeGrip;
class TrackBar;
struct SystemPageControls;

// The main window: title bar, tab strip, the eight editor pages, the EQ graph panel and
// the connect buttons. It has no system border; it is dragged by its own background.
class MainWindow : public QWidget, public WindowControls {
    Q_OBJECT
  public:
    // When the controls of the six channel pages (MIC to SUR output) and of the System page
    // are made: with the rest, or once the window's first frame is on the screen, so that it
    // shows sooner. Those pages are hidden at the first showing; opening one, or anything
    // that needs the System page's controls, builds them at once if need be.
    enum class ChannelPages { AtOnce, AfterFirstFrame };

    explicit MainWindow(ParameterModel& model, QWidget* parent = nullptr);
    MainWindow(ParameterModel& model, ChannelPages channelPages, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Builds the channel pages' controls if they wait for the first frame, binds them,
    // connects their handlers and shows the mirror on them. Does nothing once they exist.
    void EnsureChannelPages();
    bool channelPagesBuilt() const { return channelPagesBuilt_; }
    // The same for the System page, with the unlock panel beside it; the mode list, backups
    // and passwords get its controls.
    void EnsureSystemPage();
    bool systemPageBuilt() const { return systemPageBuilt_; }

    // Tab switch shared by the eight tab buttons and HiddenSystemTabButton.
    void TabButtonClick(QObject* sender);

    void MaximiseButtonClick();  // maximise / restore
    void MinimiseButtonClick();  // minimise
    void CloseButtonClick();     // close

    // The port and unit the link talks to, beside the title and in the window's title (the
    // task bar's text); empty: none.
    void ShowConnectedUnit(const QString& unit);

    // Shows another top-level window (the status dialog) at once, or, while this window is
    // being shown and its first frame is not yet painted, right after that frame: a second
    // window mapped and painted first would hold the first frame back.
    void ShowAfterFirstFrame(QWidget& other);
    // Hides it, and a showing that still waits for the first frame does not happen.
    void HideAfterFirstFrame(QWidget& other);

    // The window's 15 ms tick; it runs from an EQ edit until the graph shows it.
    void GraphTimerTick();

    int currentTabAddress() const { return currentTabAddress_; }
    bool isMaximisedByButton() const { return maximised_; }
    QTimer& graphTimer() { return graphTimer_; }

    // The screen area that leaves the task bar free; tests give their own.
    std::function<QRect()> availableGeometry;

    // Sets the least size for the screen's free area and brings the window inside it; run
    // when the window is created and when it is first shown.
    void FitIntoScreen(const QRect& available);

    // Seams for the parts that arrive later: run at the first showing in this order.
    std::function<void()> onBuildBindings;
    std::function<void()> onResetEqBands;
    std::function<void()> onStartLink;
    std::function<void()> onPrepareBackups;

    ParameterModel& model() { return model_; }

    // The window's logic: the binding planes, the looks and the value entry.
    BindingTable& bindings() { return bindings_; }
    ControlLooks& looks() { return looks_; }
    ValueEntry& valueEntry() { return entry_; }
    EqFocusState& eqFocus() { return focus_; }
    // The pass that shows the mirror on every control, and the EQ reset.
    WindowRefresh& windowRefresh() { return refresh_; }
    ModeList& modeList() { return modeList_; }
    BackupList& backupList() { return backupList_; }
    Passwords& passwords() { return passwords_; }
    EqGraph& graph() { return *graph_; }
    EqGraphEditor& graphEditor() { return *graphEditor_; }
    ChannelHandlers& channels() { return *channels_; }
    // The write path; a store-only writer until the link's writer is connected.
    void setParamWriter(ParamWriter* writer) { entry_.setWriter(writer ? writer : &modelWriter_); }

    // A control by its design name.
    template <typename T>
    T* control(const QString& name) const {
        return findChild<T*>(name);
    }

  signals:
    // Before the window closes (the goodbye frame while connected).
    void closing();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FormShow();
    void FormResize();
    // The constructor's steps, in order.
    void setUpWindow();
    void buildControls();
    void keepEqFieldPointers();
    // The window's handlers for the controls under root; the first showing connects them
    // under the window, the pages built later under each page.
    void connectHandlersUnder(QWidget* root);
    // The channel pages, the System page or both, where they wait, in one pass of the
    // bindings, the Tab order and the mirror.
    void buildLaterPages(bool channelPages, bool systemPage);
    void takeSystemPageControls(const SystemPageControls& system);
    void connectSystemHelpers();
    void createGraphAndChannels();
    void shareTheOpenTab();
    void wireHelpers();
    void prepareFirstShowing();
    void placeOnScreen();
    void buildScrolledBody();
    // Scrolls the body so that a control that takes the keyboard focus shows.
    void revealInBody(QWidget* control);
    void buildEdgeGrips();
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp and Alt+1..Alt+8 open tabs.
    void buildKeyboardShortcuts();
    void openTabByKeyboard(int page);
    // The tab switch's steps.
    void lendTabButtonsToLooks();
    void pointKeyboardAtFocusedBand(int page, int block);
    void drawTabCurve(int page, int block);
    void buildTitleBar();
    void buildTabStrip();
    void buildEditorArea();
    void buildGraphPanel();
    void buildHiddenHelpers();
    void layoutChildren();
    void applyPageVisibility(int page);
    void drawOpenTab();
    bool commonEditorShowsBlock(int block) const;

    ParameterModel& model_;
    bool shownOnce_ = false;
    bool firstFramePainted_ = false;
    QPointer<QWidget> shownAfterFirstFrame_;
    bool graphTicking_ = false;  // from the first showing on, edits start the tick
    bool maximised_ = false;
    QRect normalGeometry_;
    int currentTabAddress_ = 0;
    QTimer graphTimer_;
    BindingTable bindings_;
    EqFocusState focus_;
    ControlLooks looks_;
    ModelOnlyWriter modelWriter_;
    ValueEntry entry_;
    ButtonRoles roles_;
    WindowRefresh refresh_;
    ModeList modeList_;
    BackupList backupList_{model_};
    Passwords passwords_;
    std::unique_ptr<EqGraph> graph_;
    std::unique_ptr<EqGraphEditor> graphEditor_;
    std::unique_ptr<ChannelHandlers> channels_;
    bool handlersConnected_ = false;
    bool channelPagesBuilt_ = true;
    bool systemPageBuilt_ = true;
    // Each EQ block's band frequency fields, band 1 first.
    std::map<int, std::vector<EditBox*>> bandFrequencyFields_;
};

}  // namespace vantrel

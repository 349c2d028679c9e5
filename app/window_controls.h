#pragma once

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QStackedWidget;
class QWidget;

namespace vantrel {

class BitmapButton;
class EdgeGrip;
class EditBox;
class EqGraphPicture;
class Panel;
class TrackBar;

// The main window's sizes and its own controls, apart from the window, so that the builder
// fills them without knowing the window. docs/NAMES.md gives each control's design name.
struct WindowControls {
    static constexpr int DesignWidth = 1131;
    static constexpr int DesignHeight = 659;
    static constexpr int TitleHeight = 28;
    static constexpr int TabStripHeight = 26;
    static constexpr int GraphPanelTop = 295;
    static constexpr int BottomBarHeight = 42;
    static constexpr int TabCount = 8;
    static constexpr int SystemPage = 7;

    // The title bar stays put; everything below it lies on a canvas of at least the design
    // size, scrolled inside BodyViewport when the window is smaller than that.
    QWidget* BodyViewport = nullptr;
    QWidget* BodyCanvas = nullptr;
    QScrollBar* BodyHorizontalBar = nullptr;
    QScrollBar* BodyVerticalBar = nullptr;
    std::array<EdgeGrip*, 8> EdgeGrips{};
    QFrame* TitleImage = nullptr;  // title picture
    QLabel* TitleLabel = nullptr;
    QLabel* UnitLabel = nullptr;  // the connected port and unit
    BitmapButton* MaximiseButton = nullptr;
    BitmapButton* MinimiseButton = nullptr;
    BitmapButton* CloseButton = nullptr;
    QFrame* TopTileGrop = nullptr;
    std::array<BitmapButton*, TabCount> TabButtons{};
    QLabel* LinkLabel = nullptr;
    QFrame* EditorPanel = nullptr;
    QStackedWidget* FormPageItem = nullptr;
    std::array<QWidget*, TabCount> Pages{};
    QGroupBox* EQCotrolGrop = nullptr;
    QFrame* GraphPanel = nullptr;
    QFrame* GraphFrame = nullptr;
    EqGraphPicture* GraphPicture = nullptr;
    QFrame* BottomBar = nullptr;  // holds BottomGroup at the window's bottom
    QFrame* BottomGroup = nullptr;
    BitmapButton* LinkBtn = nullptr;
    BitmapButton* UnLinkBtn = nullptr;
    QFrame* SingleDiscoGrop = nullptr;
    BitmapButton* EQResetBtn = nullptr;
    BitmapButton* MusEQAllpassBtn = nullptr;
    QComboBox* PortComboBox = nullptr;
    BitmapButton* HiddenSystemTabButton = nullptr;
    QPlainTextEdit* LogMemo = nullptr;
    Panel* NormalVolPanel = nullptr;  // the three normal volumes at the strip's right end
    QLabel* EQPassLabel = nullptr;
    EditBox* NoEqField = nullptr;
    QLabel* DeviceIDLabel = nullptr;
    TrackBar* ComEQFreBar = nullptr;
};

}  // namespace vantrel

#pragma once

#include <QRect>
#include <QString>

#include "params/control_descriptions.h"

class QLabel;
class QWidget;

namespace vantrel {

class BitmapButton;
class GroupBox;

// Turns the descriptions of params/control_descriptions.h into widgets.
namespace form {

// Sizes shared by every builder of the window.
constexpr int SpinWidth = 26;  // a horizontal pair beside a slider
constexpr int PhaseWidth = 22;
constexpr int Gap = 3;
constexpr int UnitBeforeWidth = 30;
constexpr int GroupTitleHeight = 17;
constexpr int GroupMargin = 6;

// A white caption label, for a caption whose text changes or that has a name.
QLabel* Caption(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft);

// A white caption that never changes, at `at` in parent: drawn by parent where it draws its
// captions (a GroupBox), else a caption label.
void FixedCaption(const QString& text, QWidget* parent, const QRect& at,
                  Qt::Alignment align = Qt::AlignLeft);

// A button of the window's bitmap-button kind with the given role's initial look.
BitmapButton* MakeButton(const ButtonDesc& desc, QWidget* parent);

// The phase button that heads a slider row.
BitmapButton* MakePhaseButton(const SliderDesc& slider, QWidget* parent);

// A group box with its rows, at its place inside parent.
GroupBox* BuildGroup(const GroupDesc& desc, QWidget* parent);

// One row at (x, y) with the given widths; used by the groups and by the strips.
struct RowColumns {
    int caption = 0;
    int phase = 0;
    int spin = 0;
    int pane = 50;
    int unit = 0;
};
void BuildRow(const RowDesc& row, QWidget* parent, int x, int y, int width, int height,
              const RowColumns& columns);

}  // namespace form
}  // namespace vantrel

#pragma once

#include "params/control_descriptions.h"

class QGroupBox;
class QWidget;

namespace vantrel {

class GroupBox;

// The band area of one tab: a group with the row captions on the left and a scroll box of
// band columns (72 pixels each) on the right; the MIC area adds its pan slider below.
namespace band_area {

constexpr int ColumnWidth = 72;
constexpr int CaptionColumn = 58;
constexpr int AreaHeight = 233;  // the editor area is 241 pixels high
constexpr int PanBarHeight = 16;

int AreaWidth(const EqAreaDesc& area);
GroupBox* BuildBandArea(const EqAreaDesc& area, QWidget* page);

// The common band editor inside EQCotrolGrop.
void BuildCommonEditor(QGroupBox* group);

}  // namespace band_area
}  // namespace vantrel

#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QRectF;
class QTableWidget;
class QWidget;

namespace vantrel::look {

// The window's controls draw their own looks from these colours; no style sheet is set. A
// sheet puts Qt's style-sheet style on every control, which matches its rules on each
// polish and keeps a palette, a font and a rule cache per control: most of the start-up
// time and of the heap of a window of some 1 400 controls.

inline const QColor CaptionText{0xff, 0xff, 0xff};
inline const QColor CaptionDisabled{0x8f, 0x9b, 0xb8};
inline const QColor GroupTitleDisabled{0x9a, 0xa6, 0xc2};
inline const QColor AlarmEdge{0xff, 0x30, 0x30};
inline const QColor FieldFace{0xff, 0xff, 0xff};
inline const QColor FieldDisabledFace{0xaa, 0xb3, 0xc5};
inline const QColor FieldDisabledText{0x4a, 0x52, 0x66};
inline const QColor PaneText{0xe8, 0xf4, 0xff};
inline const QColor PaneDisabledText{0x7d, 0x8a, 0xa8};
inline const QColor PaneDisabledEdge{0x3a, 0x4f, 0x7d};
inline const QColor PlateText{0x06, 0x1a, 0x45};
inline const QColor CommonEditorCaption{0xff, 0xb4, 0x00};
inline const QColor GraphLabel{0xc7, 0xff, 0xff};
inline const QColor GraphLabelGroupB{0xff, 0x66, 0x00};
inline const QColor EqPassMark{0xff, 0x5a, 0x36};
inline const QColor ListSelection{0x2c, 0x6c, 0xd6};
inline const QColor TableGrid{0xc4, 0xcf, 0xe3};
inline const QColor HeaderFace{0xc4, 0xcf, 0xe3};
inline const QColor HeaderEdge{0x8a, 0x93, 0xa6};

// The text colour of a label, and the one it takes while disabled (the same when none).
void SetTextColours(QWidget* label, const QColor& text, const QColor& disabled = {});

// The looks made by SetMadePalette.
enum class MadeLook { TextColours, EditBox };

// Sets on `control` the palette `make` turns its palette into, for the look `look` with the
// colours `first` and `second`. Controls that have no palette of their own yet share one
// made palette per look, and so its brushes, where each would make its own (setPalette
// still gives each its own table, with its parent's colours in the roles not made).
void SetMadePalette(QWidget* control, MadeLook look, const QColor& first, const QColor& second,
                    void (*make)(QPalette&, const QColor&, const QColor&));

// A rounded plate with a 1 px edge of the given width inside `r` (edge colour invalid: none).
void PaintPlate(QPainter& painter, const QRectF& r, qreal radius, const QColor& fill,
                const QColor& edge, qreal edgeWidth = 1);

// The backup table's colours and its header of plain light sections with bold titles.
void StyleBackupTable(QTableWidget* table);

}  // namespace vantrel::look

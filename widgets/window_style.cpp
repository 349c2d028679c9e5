#include "widgets/window_style.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "widgets/palette.h"

namespace vantrel::look {

namespace {

// Light sections with a thin line on their right and bold dark titles.
class PlainHeader : public QHeaderView {
  public:
    using QHeaderView::QHeaderView;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        if (!rect.isValid()) return;
        painter->save();
        painter->fillRect(rect, HeaderFace);
        painter->setPen(HeaderEdge);
        painter->drawLine(rect.topRight(), rect.bottomRight());
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(TextDark);
        const QVariant alignment = model()->headerData(section, orientation(),
                                                       Qt::TextAlignmentRole);
        const Qt::Alignment align = alignment.isValid()
                                        ? Qt::Alignment(alignment.toInt())
                                        : Qt::Alignment(defaultAlignment());
        painter->drawText(rect.adjusted(2, 2, -3, -2), int(align | Qt::AlignVCenter),
                          model()->headerData(section, orientation()).toString());
        painter->restore();
    }

    QSize sectionSizeFromContents(int section) const override {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const QString title = model()->headerData(section, orientation()).toString();
        return {metrics.horizontalAdvance(title) + 5, metrics.height() + 8};
    }
};

}  // namespace

void SetMadePalette(QWidget* control, MadeLook look, const QColor& first, const QColor& second,
                    void (*make)(QPalette&, const QColor&, const QColor&)) {
    struct Made {
        MadeLook look;
        QColor first, second;
        QPalette palette;
    };
    // A control with no palette of its own sets no role: what it is given then holds only the
    // roles `make` sets, and setPalette takes every other from the control's own parent. So
    // one made palette serves every such control of the look, whatever its parent. A control
    // with roles of its own (a look changed later) makes its palette afresh.
    static std::vector<Made> made;
    const bool fresh =
        !control->testAttribute(Qt::WA_SetPalette) && control->palette().resolveMask() == 0;
    if (fresh)
        for (const Made& m : made)
            if (m.look == look && m.first == first && m.second == second) {
                control->setPalette(m.palette);
                return;
            }
    QPalette palette = control->palette();
    make(palette, first, second);
    control->setPalette(palette);
    if (!fresh) return;
    if (made.size() >= 256) made.clear();
    made.push_back({look, first, second, palette});
}

void SetTextColours(QWidget* label, const QColor& text, const QColor& disabled) {
    SetMadePalette(label, MadeLook::TextColours, text, disabled.isValid() ? disabled : text,
                   [](QPalette& palette, const QColor& on, const QColor& off) {
                       palette.setColor(QPalette::Active, QPalette::WindowText, on);
                       palette.setColor(QPalette::Inactive, QPalette::WindowText, on);
                       palette.setColor(QPalette::Disabled, QPalette::WindowText, off);
                   });
}

void PaintPlate(QPainter& painter, const QRectF& r, qreal radius, const QColor& fill,
                const QColor& edge, qreal edgeWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QRectF face = r;
    qreal faceRadius = radius;
    if (edge.isValid()) {
        painter.setBrush(edge);
        painter.drawRoundedRect(r, radius, radius);
        face = r.adjusted(edgeWidth, edgeWidth, -edgeWidth, -edgeWidth);
        faceRadius = std::max<qreal>(0, radius - edgeWidth);
    }
    painter.setBrush(fill);
    painter.drawRoundedRect(face, faceRadius, faceRadius);
    painter.restore();
}

void StyleBackupTable(QTableWidget* table) {
    auto* header = new PlainHeader(Qt::Horizontal, table);
    table->setHorizontalHeader(header);
    QPalette palette = table->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, FieldFace);
        palette.setColor(group, QPalette::Text, TextDark);
        palette.setColor(group, QPalette::Highlight, ListSelection);
        palette.setColor(group, QPalette::HighlightedText, TextLight);
        palette.setColor(group, QPalette::Mid, TableGrid);  // the grid lines
    }
    table->setPalette(palette);
}

}  // namespace vantrel::look

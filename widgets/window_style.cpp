#include "widgets/window_style.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <algorithm>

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

void SetTextColours(QWidget* label, const QColor& text, const QColor& disabled) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     disabled.isValid() ? disabled : text);
    label->setPalette(palette);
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

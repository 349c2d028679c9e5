#include "widgets/painted_captions.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "widgets/window_style.h"

namespace vantrel {

void CaptionHost::addCaption(QWidget& self, const QString& text, const QRect& rect,
                             Qt::Alignment align) {
    if (text.isEmpty()) return;  // a caption column's empty cell
    int children = 0;
    for (const QObject* child : self.children())
        if (child->isWidgetType()) ++children;
    captions_.push_back({text, rect, align | Qt::AlignVCenter, children});
    self.update(rect);
}

void CaptionHost::paintCaptions(QWidget& self, QPainter& painter, const QRect& area) const {
    if (captions_.empty()) return;
    // As a caption label shows them: the caption colours whatever the host's own text colour,
    // in the colour group the host is in (a copy keeps it).
    QPalette palette = self.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, look::CaptionText);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, look::CaptionText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, look::CaptionDisabled);
    const bool enabled = self.isEnabled();
    painter.setFont(self.font());
    const QStyle* style = self.style();
    for (const PaintedCaption& c : captions_) {
        if (!c.rect.intersects(area)) continue;
        const int flags =
            int(QStyle::visualAlignment(c.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                                        c.align)) |
            (c.text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        style->drawItemText(&painter, c.rect, flags, palette, enabled, c.text,
                            QPalette::WindowText);
    }
}

}  // namespace vantrel

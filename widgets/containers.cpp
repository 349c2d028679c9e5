#include "widgets/containers.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QPainterPath>

#include "widgets/accessible_controls.h"
#include "widgets/palette.h"
#include "widgets/window_style.h"

namespace vantrel {

GroupBox::GroupBox(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
    InstallAccessibleControls();  // before the title asks for this group's interface
    setObjectName(name);
}

void GroupBox::setAlarm(bool alarm) {
    if (alarm_ == alarm) return;
    alarm_ = alarm;
    update();
}

void GroupBox::setPlainTitle() {
    plainTitle_ = true;
    update();
}

QRect GroupBox::titleRect() const {
    const QFontMetrics metrics(titleFont());
    const int inset = plainTitle_ ? 8 : 7;
    return {inset, 0, metrics.horizontalAdvance(title()) + 2 * TitlePadding, metrics.height()};
}

QFont GroupBox::titleFont() const {
    QFont f = font();
    f.setBold(!plainTitle_);
    return f;
}

int GroupBox::titleRoom() const {
    const int inset = plainTitle_ ? 8 : 7;
    return width() - 2 * inset - 2 * TitlePadding;
}

QRect GroupBox::frameRect() const {
    // The frame starts half way down the title, whose text breaks its top edge.
    return rect().adjusted(0, plainTitle_ ? 8 : 7, 0, 0);
}

void GroupBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.save();
    paintFace(painter, event->rect());
    painter.restore();  // the captions start from a fresh painter, as a label's would
    paintCaptions(*this, painter, event->rect());
}

void GroupBox::paintFace(QPainter& painter, const QRect& area) {
    // The controls inside repaint often (a drag changes a band's boxes on every step); what
    // lies under them is plain fill, clear of the rounded edge and the title.
    const QRect box = frameRect();
    const QRect plain = box.adjusted(Radius, Radius, -Radius, -Radius);
    if (plain.contains(area)) {
        painter.fillRect(area, look::PanelBlue);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(box), Radius, Radius);
    painter.fillPath(outer, look::PanelBlue);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), Radius - 1, Radius - 1);
    const QRect label = titleRect();
    painter.save();
    if (!title().isEmpty()) painter.setClipRegion(QRegion(rect()) - QRegion(label));
    painter.fillPath(outer - inner, alarm_ ? look::AlarmEdge : look::PanelEdge);
    painter.restore();
    if (title().isEmpty() || !area.intersects(label)) return;
    painter.setFont(titleFont());
    painter.setPen(isEnabled() ? look::CaptionText : look::GroupTitleDisabled);
    painter.drawText(label.adjusted(TitlePadding, 0, -TitlePadding, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

Panel::Panel(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
}

FilledPanel::FilledPanel(const QString& name, const QColor& fill, QWidget* parent,
                         const QColor& topEdge)
    : QFrame(parent), fill_(fill), topEdge_(topEdge) {
    setObjectName(name);
    if (fill_.isValid() && fill_.alpha() == 255) setAttribute(Qt::WA_OpaquePaintEvent);
}

void FilledPanel::paintEvent(QPaintEvent* event) {
    if (!fill_.isValid() && !topEdge_.isValid()) return;
    QPainter painter(this);
    if (fill_.isValid()) painter.fillRect(event->rect(), fill_);
    if (topEdge_.isValid()) painter.fillRect(QRect(0, 0, width(), 1), topEdge_);
}

ScrollBox::ScrollBox(const QString& name, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    // The band columns sit on the group's own blue.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x0b, 0x2a, 0x6b));
    setPalette(palette);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

}  // namespace vantrel

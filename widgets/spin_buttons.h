#pragma once

#include <QAccessible>
#include <QBasicTimer>
#include <QWidget>

#include "widgets/tagged_control.h"

namespace vantrel {

// Spin buttons: two small arrows. Vertical pairs have up above down, horizontal pairs left
// beside right. They never take the keyboard focus, so a click leaves the edit box in charge.
// The pair is one widget that draws both arrows and presses each as a push button with auto
// repeat would (400 ms, then every 80 ms); a screen reader sees the two arrows as two push
// buttons under the pair (widgets/accessible_controls.cpp).
class SpinButtons : public QWidget, public TaggedControl {
    Q_OBJECT
  public:
    enum class Arrow { DownLeft, UpRight };

    SpinButtons(const QString& name, Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }

    // Accessible names of the two arrows: "<base> down" and "<base> up"; the pair is <base>.
    void setAccessibleBase(const QString& base);
    QString arrowName(Arrow arrow) const;
    // The same tooltip on the pair and on both arrows.
    void setToolTips(const QString& tip);

    // Where the arrow lies in the pair.
    QRect arrowRect(Arrow arrow) const;
    // Shown pressed: while the mouse is held on it, or for a moment after a reader's press.
    bool isArrowDown(Arrow arrow) const { return state(arrow).down; }
    // A reader's press: the arrow looks pressed for 100 ms, then clicks once.
    void animateClick(Arrow arrow);
    // A reader has the arrows' interfaces: it is told when they show, hide or change state.
    void setArrowsAsked() { arrowsAsked_ = true; }

  signals:
    void downLeftClick();
    void upRightClick();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What a push button keeps: whether it looks pressed, whether the mouse went down on it,
    // its repeat and its animated click.
    struct ArrowState {
        bool down = false;
        bool pressed = false;
        QBasicTimer repeat;
        QBasicTimer animate;
    };
    ArrowState& state(Arrow arrow) { return arrows_[static_cast<int>(arrow)]; }
    const ArrowState& state(Arrow arrow) const { return arrows_[static_cast<int>(arrow)]; }
    Arrow arrowAt(const QPoint& pos) const;
    void setDown(Arrow arrow, bool down);
    // Released and clicked: the arrow's signal.
    void click(Arrow arrow);
    void paintArrow(QPainter& painter, Arrow arrow) const;
    void tellReaders(QAccessible::Event what);

    Qt::Orientation orientation_;
    QString base_;
    ArrowState arrows_[2];
    // The arrow that took the mouse: the one under its first button, until all are released.
    Arrow mouseArrow_ = Arrow::DownLeft;
    bool arrowsAsked_ = false;
};

}  // namespace vantrel

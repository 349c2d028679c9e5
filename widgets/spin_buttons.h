#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "widgets/tagged_control.h"

namespace vantrel {

// One arrow of a spin-button pair.
class ArrowButton : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Direction { Up, Down, Left, Right };
    ArrowButton(Direction direction, QWidget* parent);
    Direction direction() const { return direction_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Direction direction_;
};

// Spin buttons: two small arrows. Vertical pairs have up above down, horizontal pairs left
// beside right. They never take the keyboard focus, so a click leaves the edit box in charge.
class SpinButtons : public QWidget, public TaggedControl {
    Q_OBJECT
  public:
    SpinButtons(const QString& name, Qt::Orientation orientation, QWidget* parent = nullptr);

    // Accessible names of the two arrows: "<base> down" and "<base> up".
    void setAccessibleBase(const QString& base);
    // The same tooltip on the pair and on both arrows.
    void setToolTips(const QString& tip);

    ArrowButton* downLeftButton() const { return downLeft_; }
    ArrowButton* upRightButton() const { return upRight_; }

  signals:
    void downLeftClick();
    void upRightClick();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Qt::Orientation orientation_;
    ArrowButton* downLeft_;
    ArrowButton* upRight_;
};

}  // namespace vantrel

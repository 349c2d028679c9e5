#pragma once

#include <QColor>
#include <QLineEdit>

#include "widgets/tagged_control.h"

namespace vantrel {

// An edit box. The window's shared handlers connect here: a click, an arrow key (a slot that
// takes the key sets *taken), a typed character (a slot that refuses it clears *keep; Enter
// comes as "\r", Backspace as "\b"), and leaving the box. The slots run at once, in the
// event, so their answers count.
class EditBox : public QLineEdit, public TaggedControl {
    Q_OBJECT
  public:
    explicit EditBox(const QString& name, QWidget* parent = nullptr);

    void setFrameColour(const QColor& colour);
    QColor frameColour() const { return frame_; }

  signals:
    void clicked();
    void arrowKey(int key, bool* taken);
    void character(const QString& text, bool* keep);
    void left();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void paintEvent(QPaintEvent* event) override;

  private:
    int frameWidth() const;
    QColor frame_{128, 128, 128};
};

}  // namespace vantrel

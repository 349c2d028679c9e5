#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPointer>

#include "widgets/control_handler.h"
#include "widgets/tagged_control.h"

namespace vantrel {

// An edit box. An EQ field's events go to the window's one handler for them, called at once
// in the event so that its answers count: a click, an arrow key (*taken when the handler takes
// it), a typed character and leaving the box. Other boxes connect to `character` (a slot that
// refuses it clears *keep; Enter comes as "\r", Backspace as "\b").
class EditBox : public QLineEdit, public TaggedControl {
    Q_OBJECT
  public:
    explicit EditBox(const QString& name, QWidget* parent = nullptr);

    void setFrameColour(const QColor& colour);
    QColor frameColour() const { return frame_; }
    // Shows a value: setText, left out when the box already shows it and has no focus
    // (setText would only lay the same text out again, and move a focused box's cursor).
    void showText(const QString& text);

    void setHandler(ControlHandler* handler) { handler_ = handler; }

    // The box's events, as its input handlers raise them.
    void clicked();
    void arrowKey(int key, bool* taken);
    void left();

  signals:
    void character(const QString& text, bool* keep);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void paintEvent(QPaintEvent* event) override;

  private:
    int frameWidth() const;
    QColor frame_{128, 128, 128};
    QPointer<ControlHandler> handler_;
};

}  // namespace vantrel

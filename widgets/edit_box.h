#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

#include "widgets/tagged_control.h"

namespace vantrel {

// An edit box. The window's shared handlers hook in here: a click, an arrow key (the handler
// says whether it took the key), a typed character (the handler says whether to keep it;
// Enter comes as "\r"), and leaving the box.
class EditBox : public QLineEdit, public TaggedControl {
    Q_OBJECT
  public:
    explicit EditBox(const QString& name, QWidget* parent = nullptr);

    std::function<void()> onClick;
    std::function<bool(int key)> onKeyDown;
    std::function<bool(const QString& text)> onKeyPress;
    std::function<void()> onExit;

    void setFrameColour(const QColor& colour);
    QColor frameColour() const { return frame_; }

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

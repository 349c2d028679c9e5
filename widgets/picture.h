#pragma once

#include <QLabel>
#include <QPointer>

#include "widgets/control_handler.h"
#include "widgets/tagged_control.h"

namespace vantrel {

// A picture: a pixmap that reports the mouse (band-type pictures, graph markers). A band-type
// picture's click goes to the window's one handler for them.
class Picture : public QLabel, public TaggedControl {
    Q_OBJECT
  public:
    explicit Picture(const QString& name, QWidget* parent = nullptr);

    void setHandler(ControlHandler* handler) { handler_ = handler; }
    // A click released over the picture.
    void clicked();

  signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPointer<ControlHandler> handler_;
};

// A caption that the looks change (the band-number labels over the band columns).
class TextLabel : public QLabel, public TaggedControl {
    Q_OBJECT
  public:
    TextLabel(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // The band in focus has an opaque background; the others are transparent.
    void setOpaque(bool opaque);
    bool isOpaque() const { return opaque_; }
    void setTextColour(const QColor& colour);
    QColor textColour() const { return colour_; }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyColours();
    bool opaque_ = false;
    QColor colour_{Qt::white};
};

}  // namespace vantrel

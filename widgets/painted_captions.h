#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QWidget;

namespace vantrel {

// A fixed caption that the widget it sits on draws itself.
struct PaintedCaption {
    QString text;
    QRect rect;  // in the host's coordinates
    Qt::Alignment align;
    int before;  // how many child widgets the host had when the caption came: its reading place
};

// A widget that draws the fixed captions placed on it, after its own face and under its
// children, as a QLabel child would be drawn: its font, the caption colours. A window holds
// some 170 such captions; a QLabel each cost ~2 KB of heap and an accessible interface that
// Qt builds at setText whether a reader listens or not. Readers still find every caption:
// the host's accessible interface gives them as static texts among its children.
class CaptionHost {
  public:
    CaptionHost() = default;
    CaptionHost(const CaptionHost&) = delete;
    CaptionHost& operator=(const CaptionHost&) = delete;
    virtual ~CaptionHost() = default;

    const std::vector<PaintedCaption>& captions() const { return captions_; }
    void addCaption(QWidget& self, const QString& text, const QRect& rect, Qt::Alignment align);

  protected:
    // Draws the captions that reach `area`; `self` is the host widget.
    void paintCaptions(QWidget& self, QPainter& painter, const QRect& area) const;

  private:
    std::vector<PaintedCaption> captions_;
};

}  // namespace vantrel

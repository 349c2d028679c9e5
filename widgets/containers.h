#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>

class QPainter;

#include "widgets/painted_captions.h"
#include "widgets/tagged_control.h"

namespace vantrel {

// The design's group box (a titled frame), which draws the fixed captions placed on it.
class GroupBox : public QGroupBox, public TaggedControl, public CaptionHost {
    Q_OBJECT
  public:
    GroupBox(const QString& name, const QString& caption, QWidget* parent = nullptr);
    // A red frame marks a group that demands attention (the unlock panel).
    void setAlarm(bool alarm);
    // A title in the normal weight, a pixel lower and further in (the band-in-focus group).
    void setPlainTitle();
    // The title's font, and the room the frame leaves for the title's text.
    QFont titleFont() const;
    int titleRoom() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static constexpr int TitlePadding = 3;
    static constexpr int Radius = 4;
    QRect titleRect() const;
    QRect frameRect() const;
    void paintFace(QPainter& painter, const QRect& area);

    bool alarm_ = false;
    bool plainTitle_ = false;
};

// A plain panel.
class Panel : public QFrame, public TaggedControl {
    Q_OBJECT
  public:
    explicit Panel(const QString& name, QWidget* parent = nullptr);
};

// A panel of one colour, with a line along its top edge where `topEdge` is valid. Painted
// here rather than through the palette, which its children would inherit.
class FilledPanel : public QFrame {
    Q_OBJECT
  public:
    FilledPanel(const QString& name, const QColor& fill, QWidget* parent = nullptr,
                const QColor& topEdge = {});

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    QColor topEdge_;
};

// A scroll box: its content is panned from code (the MIC band area), not by its own bars.
class ScrollBox : public QScrollArea, public TaggedControl {
    Q_OBJECT
  public:
    explicit ScrollBox(const QString& name, QWidget* parent = nullptr);
    QWidget* content() const { return widget(); }
};

}  // namespace vantrel

#pragma once

#include <QAbstractButton>

#include "widgets/tagged_control.h"

namespace vantrel {

// A button with up, down, hot, disabled and stay-down faces, all painted in code. The
// resting face (up or down) is what the window's looks switch; pressing shows the down
// face only while the mouse is held.
class BitmapButton : public QAbstractButton, public TaggedControl {
    Q_OBJECT
  public:
    enum class Face { Up, Down, Hot, Disabled, Off, Latched };

    // The face a button shows while the mouse leaves it alone: its up, down, disabled
    // ("off": the button stays usable) or stay-down ("latched") picture.
    enum class Resting { Up, Down, Off, Latched };
    Resting resting() const { return resting_; }
    void setResting(Resting resting);

    explicit BitmapButton(const QString& name, const QString& caption = {},
                          QWidget* parent = nullptr);

    // Stay-down: the button rests on its down face (a selected tab, a chosen radio value).
    bool stayDown() const { return resting_ == Resting::Down; }
    void setStayDown(bool down);

    // Title-bar glyphs instead of a caption.
    enum class Glyph { None, Minimise, Maximise, Restore, Close };
    void setGlyph(Glyph glyph);
    Glyph glyph() const { return glyph_; }

    // How a reader hears the button: a plain push button, an on/off one that is on while it
    // rests on its down face (a mute, a pass) or while its caption is "-" (a phase turned
    // over), or a member of a choice group, chosen while it rests on its down face.
    enum class Toggle { None, DownFace, MinusCaption, Choice };
    Toggle toggle() const { return toggle_; }
    void setToggle(Toggle toggle);
    bool toggledOn() const;
    // Tells a listening reader when the on state has changed since it was last told.
    void tellToggleState();

    Face currentFace() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void paintGlyph(class QPainter& painter, const QColor& color) const;

    Resting resting_ = Resting::Up;
    bool hot_ = false;
    Glyph glyph_ = Glyph::None;
    Toggle toggle_ = Toggle::None;
    bool toldOn_ = false;
};

}  // namespace vantrel

#pragma once

#include <QObject>

class QString;

namespace vantrel {

class EditBox;
class Picture;

// The one object that handles the events of every control of a role (the EQ fields, the
// band-type pictures). A control keeps a guarded pointer to it and calls it from its own
// event, where a connection per control and event would cost a few hundred bytes each.
// A QObject, so that the controls, which outlive it on the window's way out, stop calling
// it once it is gone.
class ControlHandler : public QObject {
  public:
    using QObject::QObject;

    virtual void EqFieldClick(EditBox* edit) = 0;
    // true: the key is taken, the box does not move its cursor.
    virtual bool EqFieldKeyDown(EditBox* edit, int key) = 0;
    // false: the character is refused. Enter comes as "\r", Backspace as "\b".
    virtual bool EqFieldKeyPress(EditBox* edit, const QString& text) = 0;
    virtual void EqFieldExit(EditBox* edit) = 0;
    virtual void TypePictureClick(Picture* picture) = 0;
};

}  // namespace vantrel

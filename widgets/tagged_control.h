#pragma once

#include <QString>

#include "params/control_role.h"
#include "params/param_address.h"
#include "params/value_kinds.h"

class QObject;

namespace vantrel {

// The window's logic finds a control's parameter through its integer tag and reads a small
// number (value kind, role, state) from its hint text. Every control kind of the window
// carries both.
class TaggedControl {
  public:
    virtual ~TaggedControl() = default;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const QString& hint() const { return hint_; }
    void setHint(const QString& hint) { hint_ = hint; }

    // The parameter word the tag names.
    ParamAddress address() const { return static_cast<ParamAddress>(tag_); }
    // The value kind the hint carries on a value pane, EQ field or type list; kind::None
    // when the hint is empty.
    ValueKind kind() const {
        return hint_.isEmpty() ? kind::None : static_cast<ValueKind>(hint_.toInt());
    }
    // What the window's handlers do with the control; given by the builder that made it.
    ControlRole role() const { return role_; }
    void setRole(ControlRole role) { role_ = role; }

  private:
    int tag_ = 0;
    QString hint_;
    ControlRole role_ = ControlRole::None;
};

// The tagged side of a widget, or nullptr for a widget of another kind.
TaggedControl* AsTagged(QObject* object);

}  // namespace vantrel

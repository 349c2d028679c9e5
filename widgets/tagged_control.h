#pragma once

#include <QString>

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

  private:
    int tag_ = 0;
    QString hint_;
};

// The tagged side of a widget, or nullptr for a widget of another kind.
TaggedControl* AsTagged(QObject* object);

}  // namespace vantrel

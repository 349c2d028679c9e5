#include "widgets/accessible_names.h"

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

constexpr qsizetype ExpectedNames = 1500;

struct Waiting {
    QPointer<QWidget> control;  // null once the control is gone; its address may come again
    QString name;
};

class WaitingNames : public QAccessible::ActivationObserver {
  public:
    bool readerActive() const { return active_ || QAccessible::isActive(); }

    void put(QWidget* control, const QString& name) {
        if (names_.isEmpty()) {
            // Observers are dropped with the application; installing again is a look-up.
            QAccessible::installActivationObserver(this);
            names_.reserve(ExpectedNames);  // a window's worth, without growing on the way
        }
        names_.insert(control, {control, name});
        if (names_.size() >= 2 * kept_) prune();
    }

    void drop(QWidget* control) { names_.remove(control); }

    const QString* find(const QWidget* control) const {
        const auto it = names_.constFind(const_cast<QWidget*>(control));
        return it != names_.cend() && it->control == control ? &it->name : nullptr;
    }

    // Called by Qt when its bridge to the readers is switched on or off.
    void accessibilityActiveChanged(bool active) override {
        active_ = active;
        if (active) giveAll();
    }

    void giveAll() {
        const QHash<QWidget*, Waiting> names = std::exchange(names_, {});
        kept_ = 64;
        for (const Waiting& w : names)
            if (w.control) w.control->setAccessibleName(w.name);
    }

    bool empty() const { return names_.isEmpty(); }

  private:
    void prune() {
        names_.removeIf([](const auto& it) { return it.value().control.isNull(); });
        kept_ = std::max<qsizetype>(64, names_.size());
    }

    QHash<QWidget*, Waiting> names_;
    qsizetype kept_ = 64;
    bool active_ = false;
};

WaitingNames& Names() {
    static WaitingNames names;
    return names;
}

// From the start, so that a reader arriving before the first name is seen too.
const bool Watching = [] {
    QAccessible::installActivationObserver(&Names());
    return true;
}();

}  // namespace

void SetAccessibleName(QWidget* control, const QString& name) {
    WaitingNames& names = Names();
    if (names.readerActive()) {
        // A reader the observer missed: observers are dropped with an application.
        if (!names.empty()) names.giveAll();
        control->setAccessibleName(name);
    } else if (!control->accessibleName().isEmpty()) {
        names.drop(control);
        control->setAccessibleName(name);  // given before: its interface exists already
    } else {
        names.put(control, name);
    }
}

bool ReaderActive() {
    return Names().readerActive();
}

QString AccessibleName(const QWidget* control) {
    const QString* waiting = Names().find(control);
    return waiting ? *waiting : control->accessibleName();
}

}  // namespace vantrel

#include "widgets/accessible_controls.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QWindow>
#include <cmath>
#include <utility>
#include <vector>

#include "params/parameter_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/spin_buttons.h"
#include "widgets/track_bar.h"

namespace vantrel {

namespace {

class ListAccessible : public QAccessibleWidget {
  public:
    explicit ListAccessible(DropDownList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* list = static_cast<const DropDownList*>(widget());
        switch (t) {
            case QAccessible::Name:
                if (!list->accessibleName().isEmpty()) return list->accessibleName();
                break;
            case QAccessible::Value:
            // Readers on Linux take a list's item from its children, which this list makes
            // only when it opens: the description carries the item too.
            case QAccessible::Description:
                return list->currentText();
            default:
                break;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction())
            static_cast<DropDownList*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// The leading number of a value text: 3.0 of "3.0 dB", 4 of "Atk x 4"; 0 for "Off".
double NumberIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured().toDouble() : 0.0;
}

class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SliderAccessible(TrackBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Value:
            // Linux readers take the description where Qt's bridge gives no value text.
            case QAccessible::Description:
                return SliderValueText(*bar());
            default:
                return QAccessibleWidget::text(t);
        }
    }

    // The numbers of the window's scale, not the raw steps.
    QVariant currentValue() const override { return NumberAt(bar()->value()); }
    QVariant minimumValue() const override { return NumberAt(bar()->minimum()); }
    QVariant maximumValue() const override { return NumberAt(bar()->maximum()); }
    QVariant minimumStepSize() const override {
        return std::abs(NumberAt(bar()->minimum() + 1) - NumberAt(bar()->minimum()));
    }
    void setCurrentValue(const QVariant& value) override {
        // The step whose shown number lies nearest.
        const double wanted = value.toDouble();
        int best = bar()->value();
        double bestDistance = INFINITY;
        for (int step = bar()->minimum(); step <= bar()->maximum(); ++step) {
            const double distance = std::abs(NumberAt(step) - wanted);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = step;
            }
        }
        bar()->setValue(best);
    }

  private:
    TrackBar* bar() const { return static_cast<TrackBar*>(widget()); }
    double NumberAt(int step) const {
        const ParameterName* p = FindParameter(bar()->address());
        return p ? NumberIn(QString::fromStdString(ParameterValueText(*p, step))) : step;
    }
};

// A part that its widget draws and that has no widget of its own: a leaf whose parent is the
// widget's interface, valid while the widget lives.
template <typename Owner>
class DrawnPartAccessible : public QAccessibleInterface {
  public:
    explicit DrawnPartAccessible(Owner* owner) : owner_(owner) {}

    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        const QAccessibleInterface* up = parent();
        return up ? up->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  protected:
    // The part's rectangle in the owner, on the screen; empty while the owner is hidden.
    QRect onScreen(const QRect& local) const {
        if (!owner_ || !owner_->isVisible()) return {};
        return QRect(owner_->mapToGlobal(local.topLeft()), local.size());
    }
    // Shown and enabled with its owner.
    QAccessible::State ownerState() const {
        QAccessible::State s;
        if (!owner_) return s;
        s.invisible = !owner_->isVisible();
        s.disabled = !owner_->isEnabled();
        return s;
    }

    QPointer<Owner> owner_;
};

// One arrow of a spin pair, told as the push button it looks like: "<base> down" or
// "<base> up", the pair's tooltip as description, pressed while it looks pressed, and a
// Press action that clicks it as a button's animated click does.
class ArrowAccessible : public DrawnPartAccessible<SpinButtons>, public QAccessibleActionInterface {
  public:
    ArrowAccessible(SpinButtons* pair, SpinButtons::Arrow arrow)
        : DrawnPartAccessible(pair), arrow_(arrow) {}

    QString text(QAccessible::Text t) const override {
        if (!owner_) return {};
        switch (t) {
            case QAccessible::Name:
                return owner_->arrowName(arrow_);
            case QAccessible::Description:
                return owner_->accessibleDescription().isEmpty() ? owner_->toolTip()
                                                                 : owner_->accessibleDescription();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return owner_ ? onScreen(owner_->arrowRect(arrow_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s = ownerState();
        s.pressed = owner_ && owner_->isArrowDown(arrow_);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override {
        if (owner_ && owner_->isEnabled()) return {pressAction()};
        return {};
    }
    void doAction(const QString& action) override {
        if (owner_ && action == pressAction()) owner_->animateClick(arrow_);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QString()};
        return {};
    }

  private:
    SpinButtons::Arrow arrow_;
};

// A spin pair: its two arrows as children, down (or left) first. They are made when a
// reader first asks for them and live in Qt's cache until the pair goes.
class SpinPairAccessible : public QAccessibleWidget {
  public:
    explicit SpinPairAccessible(SpinButtons* pair) : QAccessibleWidget(pair) {}
    ~SpinPairAccessible() override {
        for (const QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index > 1) return nullptr;
        if (!ids_[index]) {
            auto* pair = static_cast<SpinButtons*>(widget());
            auto* arrow = new ArrowAccessible(
                pair, index == 0 ? SpinButtons::Arrow::DownLeft : SpinButtons::Arrow::UpRight);
            ids_[index] = QAccessible::registerAccessibleInterface(arrow);
            pair->setArrowsAsked();
        }
        return QAccessible::accessibleInterface(ids_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 2; ++i)
            if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == child) return i;
        return -1;
    }

  private:
    mutable QAccessible::Id ids_[2] = {0, 0};
};

// A button told as Qt tells a push button; an on/off one (a mute, a phase, a pass) as a
// check box and a member of a choice group as a radio button, checked while on or chosen.
// (Qt's AT-SPI bridge passes "checked" on but not "checkable", so a push button alone would
// not tell a reader that it has a state.)
class ButtonAccessible : public QAccessibleWidget {
  public:
    explicit ButtonAccessible(BitmapButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override {
        switch (button()->toggle()) {
            case BitmapButton::Toggle::None:
                break;
            case BitmapButton::Toggle::Choice:
                return QAccessible::RadioButton;
            case BitmapButton::Toggle::DownFace:
            case BitmapButton::Toggle::MinusCaption:
                return QAccessible::CheckBox;
        }
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            if (!button()->accessibleName().isEmpty()) return button()->accessibleName();
            QString caption = button()->text();
            return caption.remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        if (button()->toggle() != BitmapButton::Toggle::None) {
            s.checkable = true;
            s.checked = button()->toggledOn();
        }
        return s;
    }

    QStringList actionNames() const override {
        if (!button()->isEnabled()) return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (!button()->isEnabled()) return;
        if (action == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QString()};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

  private:
    BitmapButton* button() const { return static_cast<BitmapButton*>(widget()); }
};

// A caption that its group draws (widgets/painted_captions.h), told as a label's text.
class CaptionAccessible : public DrawnPartAccessible<GroupBox> {
  public:
    CaptionAccessible(GroupBox* group, size_t index) : DrawnPartAccessible(group), index_(index) {}

    QString text(QAccessible::Text t) const override {
        if (!owner_ || t != QAccessible::Name) return {};
        return owner_->captions()[index_].text;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return owner_ ? onScreen(owner_->captions()[index_].rect) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return ownerState(); }

  private:
    size_t index_;
};

// A group told as Qt tells a group box (named by its title where it has no name of its own),
// with the captions it draws among its children, each where its label used to be built.
class GroupAccessible : public QAccessibleWidget {
  public:
    explicit GroupAccessible(GroupBox* group) : QAccessibleWidget(group, QAccessible::Grouping) {}
    ~GroupAccessible() override {
        for (const QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            text = group()->title().remove(QLatin1Char('&'));
        if (text.isEmpty() && t == QAccessible::Description) text = group()->toolTip();
        return text;
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && !group()->title().isEmpty())
            for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
                if (QAccessibleInterface* kid = QAccessibleWidget::child(i))
                    related.append({kid, QAccessible::Label});
        return related;
    }

    int childCount() const override {
        return QAccessibleWidget::childCount() + int(group()->captions().size());
    }
    QAccessibleInterface* child(int index) const override {
        const Place place = at(index);
        if (place.caption < 0) return QAccessibleWidget::child(place.widget);
        return captionInterface(size_t(place.caption));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t c = 0; c < ids_.size(); ++c)
            if (ids_[c] && QAccessible::accessibleInterface(ids_[c]) == child)
                return indexOf(int(c), -1);
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : indexOf(-1, widget);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = group()->mapFromGlobal(QPoint(x, y));
        const auto& captions = group()->captions();
        for (size_t c = 0; c < captions.size(); ++c)
            if (captions[c].rect.contains(local)) return captionInterface(c);
        return QAccessibleWidget::childAt(x, y);
    }

  private:
    GroupBox* group() const { return static_cast<GroupBox*>(widget()); }

    // A child is a caption (its index) or a child widget (its index among Qt's children).
    struct Place {
        int caption = -1;
        int widget = -1;
    };
    // Captions come before the widget that was built after them.
    Place at(int index) const {
        const auto& captions = group()->captions();
        const int widgets = QAccessibleWidget::childCount();
        int c = 0;
        int w = 0;
        for (int i = 0; i <= index; ++i) {
            const bool captionNext =
                c < int(captions.size()) && (w >= widgets || captions[size_t(c)].before <= w);
            if (i == index) return captionNext ? Place{c, -1} : Place{-1, w};
            if (captionNext)
                ++c;
            else
                ++w;
        }
        return {};
    }
    int indexOf(int caption, int widget) const {
        for (int i = 0; i < childCount(); ++i) {
            const Place place = at(i);
            if ((caption >= 0 && place.caption == caption) ||
                (widget >= 0 && place.widget == widget))
                return i;
        }
        return -1;
    }
    QAccessibleInterface* captionInterface(size_t c) const {
        if (ids_.size() < group()->captions().size()) ids_.resize(group()->captions().size(), 0);
        if (!ids_[c])
            ids_[c] = QAccessible::registerAccessibleInterface(new CaptionAccessible(group(), c));
        return QAccessible::accessibleInterface(ids_[c]);
    }

    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String(SpinButtons::staticMetaObject.className()))
        return new SpinPairAccessible(static_cast<SpinButtons*>(object));
    if (className == QLatin1String(DropDownList::staticMetaObject.className()))
        return new ListAccessible(static_cast<DropDownList*>(object));
    if (className == QLatin1String(TrackBar::staticMetaObject.className()))
        return new SliderAccessible(static_cast<TrackBar*>(object));
    if (className == QLatin1String(GroupBox::staticMetaObject.className()))
        return new GroupAccessible(static_cast<GroupBox*>(object));
    if (className == QLatin1String(BitmapButton::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<BitmapButton*>(object));
    return nullptr;
}

}  // namespace

QString SliderValueText(const TrackBar& bar) {
    const ParameterName* p = FindParameter(bar.address());
    return p ? QString::fromStdString(ParameterValueText(*p, bar.value()))
             : QString::number(bar.value());
}

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace vantrel

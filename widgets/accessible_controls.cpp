#include "widgets/accessible_controls.h"

#include <QAccessibleWidget>
#include <QRegularExpression>
#include <cmath>

#include "params/parameter_names.h"
#include "widgets/drop_down_list.h"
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

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String(DropDownList::staticMetaObject.className()))
        return new ListAccessible(static_cast<DropDownList*>(object));
    if (className == QLatin1String(TrackBar::staticMetaObject.className()))
        return new SliderAccessible(static_cast<TrackBar*>(object));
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

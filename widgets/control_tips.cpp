#include "widgets/control_tips.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "params/parameter_names.h"
#include "widgets/accessible_names.h"

namespace vantrel {

namespace {

QString Tip(const QString& name, const ParameterName& p) {
    return name + QStringLiteral(": ") + QString::fromStdString(ParameterRangeText(p));
}

void NamePart(QWidget* part, const QString& name, const QString& tip) {
    if (!part) return;
    SetAccessibleName(part, name);
    part->setToolTip(tip);
}

}  // namespace

QString WordToolTip(ParamAddress address) {
    const ParameterName* p = FindParameter(address);
    return p ? Tip(QString::fromStdString(p->name), *p) : QString();
}

QString KindToolTip(const QString& name, int kind, int maximum) {
    ParameterName p;
    p.kind = kind;
    p.unit = PhysicalUnitOfKind(kind);
    p.maximum = maximum;
    return Tip(name, p);
}

void NameViewParts(QAbstractScrollArea* view) {
    const QString base = AccessibleName(view);
    NamePart(view->horizontalScrollBar(), base + QStringLiteral(" horizontal scroll bar"),
             base + QStringLiteral(": scroll sideways"));
    NamePart(view->verticalScrollBar(), base + QStringLiteral(" vertical scroll bar"),
             base + QStringLiteral(": scroll up and down"));
    if (auto* table = qobject_cast<QTableView*>(view)) {
        NamePart(table->horizontalHeader(), base + QStringLiteral(" column headers"),
                 base + QStringLiteral(": column headers"));
        NamePart(table->verticalHeader(), base + QStringLiteral(" row headers"),
                 base + QStringLiteral(": row headers"));
        // The corner button has no accessor; it is the table's only direct button child.
        NamePart(table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly),
                 base + QStringLiteral(" select all"), base + QStringLiteral(": select all"));
    }
}

}  // namespace vantrel

#include "app/caption_check.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTextLayout>
#include <cstdio>

#include "app/main_window.h"
#include "widgets/accessible_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"

namespace vantrel {

namespace {

// The characters of text that the font, with the fallbacks the platform picks, has no
// glyph for.
QString MissingCharacters(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool missing = false;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) missing = true;
    if (!missing) return {};
    // Name them: each character laid out alone.
    QString which;
    for (const QChar c : text) {
        if (c.isSpace() || which.contains(c)) continue;
        QTextLayout one(QString(c), font);
        one.beginLayout();
        one.createLine();
        one.endLayout();
        for (const QGlyphRun& run : one.glyphRuns())
            if (run.glyphIndexes().contains(0)) which += c;
    }
    return which.isEmpty() ? text : which;
}

QString Describe(const QWidget* control) {
    QString name = control->objectName();
    if (name.isEmpty()) name = AccessibleName(control);
    if (name.isEmpty()) name = QString::fromLatin1(control->metaObject()->className());
    return name;
}

struct Caption {
    const QWidget* control;
    QString text;
    QFont font;
    int room;  // pixels the text may take; negative: no limit
};

void Collect(QWidget* root, QWidget* top, QList<Caption>& out) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
            const int room = label->wordWrap() ? -1
                                               : label->contentsRect().width() -
                                                     2 * label->margin() - 2 * label->indent();
            out.append({label, label->text(), label->font(), room});
        } else if (auto* group = qobject_cast<GroupBox*>(w)) {
            if (!group->title().isEmpty())
                out.append({group, group->title(), group->titleFont(), group->titleRoom()});
            for (const PaintedCaption& caption : group->captions())
                out.append({group, caption.text, group->font(), caption.rect.width()});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty())
                out.append({button, button->text(), button->font(), button->width() - 4});
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->horizontalHeaderItem(c))
                    out.append({table, item->text(), table->horizontalHeader()->font(),
                                table->horizontalHeader()->sectionSize(c) - 4});
        }
    }
}

}  // namespace

QStringList CaptionProblems(MainWindow& form, const QList<QWidget*>& dialogs) {
    form.EnsureChannelPages();
    form.EnsureSystemPage();
    QList<Caption> captions;
    for (int tab = 0; tab < MainWindow::TabCount; ++tab) {
        form.TabButtonClick(form.TabButtons[tab]);
        Collect(&form, &form, captions);
    }
    for (QWidget* dialog : dialogs) Collect(dialog, dialog, captions);

    QStringList problems;
    for (const Caption& c : captions) {
        QString problem;
        const QString missing = MissingCharacters(c.text, c.font);
        if (!missing.isEmpty()) {
            problem = QStringLiteral("%1: no glyph for \"%2\" in \"%3\" (%4)")
                          .arg(Describe(c.control), missing, c.text, c.font.family());
        } else if (c.room >= 0) {
            // The widest line of a caption of several.
            const int wide =
                QFontMetrics(c.font).boundingRect(QRect(), Qt::AlignLeft, c.text).width();
            if (wide > c.room)
                problem = QStringLiteral("%1: \"%2\" is %3 pixels wide in %4 pixels (%5)")
                              .arg(Describe(c.control), c.text)
                              .arg(wide)
                              .arg(c.room)
                              .arg(QFontInfo(c.font).family());
        }
        if (!problem.isEmpty() && !problems.contains(problem)) problems << problem;
    }
    return problems;
}

bool CaptionCheckAsked() {
    return qEnvironmentVariableIntValue("VANTREL_CHECK_CAPTIONS") == 1;
}

int RunCaptionCheck(MainWindow& form, const QList<QWidget*>& dialogs) {
    const QStringList problems = CaptionProblems(form, dialogs);
    for (const QString& line : problems) std::printf("%s\n", line.toUtf8().constData());
    std::printf("captions: %lld problem(s), Arial is %s\n", static_cast<long long>(problems.size()),
                QFontInfo(QFont(QStringLiteral("Arial"))).family().toUtf8().constData());
    return problems.isEmpty() ? 0 : 1;
}

}  // namespace vantrel

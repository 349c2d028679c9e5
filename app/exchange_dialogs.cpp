#include "app/exchange_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "exchange/number_text.h"

namespace vantrel {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QString Short(double v, int decimals) {
    std::string t = FixedText(v, decimals);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    return Q(t);
}

QString Signed(double v, int decimals) {
    return (v > 0 ? QStringLiteral("+") : QString()) + Short(v, decimals);
}

QString Asked(const EqFilter& f) {
    QStringList parts{Q(f.typeText)};
    if (f.frequency) parts << Short(*f.frequency, 2) + QStringLiteral(" Hz");
    if (f.gain) parts << Short(*f.gain, 2) + QStringLiteral(" dB");
    if (f.q) parts << QStringLiteral("Q ") + Short(*f.q, 3);
    return parts.join(QLatin1Char(' '));
}

QString UnitValue(const FilterReport& r) {
    QStringList parts{Q(r.unitType)};
    if (r.unit.frequency) parts << Q(FixedText(*r.unit.frequency, 1)) + QStringLiteral(" Hz");
    if (r.unit.gain) parts << Q(FixedText(*r.unit.gain, 1)) + QStringLiteral(" dB");
    if (r.unit.q) parts << QStringLiteral("Q ") + Q(FixedText(*r.unit.q, 2));
    return parts.join(QLatin1Char(' '));
}

QString Error(const FilterReport& r) {
    QStringList parts;
    if (r.unit.frequency && r.asked.frequency)
        parts << Signed(100 * (*r.unit.frequency / *r.asked.frequency - 1), 1) +
                     QStringLiteral(" %");
    if (r.unit.gain && r.asked.gain)
        parts << Signed(*r.unit.gain - *r.asked.gain, 2) + QStringLiteral(" dB");
    if (r.unit.q && r.asked.q)
        parts << QStringLiteral("Q ") + Signed(100 * (*r.unit.q / *r.asked.q - 1), 1) +
                     QStringLiteral(" %");
    return parts.join(QStringLiteral(", "));
}

QTableWidget* MakeTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(22);
    return table;
}

void AddRow(QTableWidget* table, const QStringList& cells) {
    const int row = table->rowCount();
    table->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

}  // namespace

ImportReportDialog::ImportReportDialog(const EqImportPlan& plan, const QString& fileName,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ImportReportDialog"));
    setWindowTitle(tr("Import EQ"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        tr("%1 into the %2 EQ").arg(QFileInfo(fileName).fileName(), Q(EqChannelName(plan.block))),
        this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    table_ =
        MakeTable({tr("Band"), tr("Line"), tr("Asked"), tr("The unit gets"), tr("Error")}, this);
    table_->setObjectName(QStringLiteral("ImportReportTable"));
    for (const FilterReport& r : plan.filters)
        AddRow(table_,
               {Q(r.place), QString::number(r.line), Asked(r.asked), UnitValue(r), Error(r)});
    table_->resizeColumnsToContents();
    const int shown = std::min<int>(std::max<int>(int(plan.filters.size()), 1), 15);
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() + 22 * shown + 4);
    layout->addWidget(table_, 1);

    auto* largest = new QLabel(tr("Largest difference between the asked and the unit's curve, "
                                  "20 Hz to 20 kHz: %1 dB")
                                   .arg(Q(FixedText(plan.largestCurveErrorDb, 2))),
                               this);
    largest->setObjectName(QStringLiteral("ImportCurveError"));
    layout->addWidget(largest);
    if (plan.wholeFileCurveErrorDb) {
        QStringList lines;
        for (int line : plan.leftOutLines) lines << QString::number(line);
        auto* whole = new QLabel(tr("Against the whole file, lines %1 included: %2 dB")
                                     .arg(lines.join(QStringLiteral(", ")),
                                          Q(FixedText(*plan.wholeFileCurveErrorDb, 2))),
                                 this);
        whole->setObjectName(QStringLiteral("ImportWholeFileError"));
        layout->addWidget(whole);
    }
    if (!plan.notes.empty()) {
        QStringList notes;
        for (const std::string& n : plan.notes) notes << QStringLiteral("• ") + Q(n);
        auto* label = new QLabel(notes.join(QLatin1Char('\n')), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* import = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    import->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(780, sizeHint().height());
}

CompareDialog::CompareDialog(Loader load,
                             std::function<QString(const QString&, bool, const QString&)> pickFile,
                             QWidget* parent)
    : QDialog(parent), load_(std::move(load)), pickFile_(std::move(pickFile)) {
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(tr("Compare settings"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const QString labels[2] = {tr("First:"), tr("Second:")};
    for (int i = 0; i < 2; ++i) {
        SideRow& row = rows_[i];
        row.source = new QComboBox(this);
        row.source->addItems(
            {tr("The editor's current settings"), tr("Backup file"), tr("Readable export")});
        row.source->setAccessibleName(labels[i] + tr(" source"));
        row.path = new QLineEdit(this);
        row.path->setAccessibleName(labels[i] + tr(" file"));
        row.path->setPlaceholderText(tr("file"));
        auto* browse = new QPushButton(tr("Choose…"), this);
        browse->setAccessibleName(labels[i] + tr(" choose file"));
        auto* label = new QLabel(labels[i], this);
        // A reader on Linux names a list by its current item; the label it is told through
        // the relation says which side it chooses.
        label->setBuddy(row.source);
        grid->addWidget(label, i, 0);
        grid->addWidget(row.source, i, 1);
        grid->addWidget(row.path, i, 2);
        grid->addWidget(browse, i, 3);
        auto update = [row] {
            const bool file = row.source->currentIndex() != Current;
            row.path->setEnabled(file);
        };
        connect(row.source, &QComboBox::currentIndexChanged, this, update);
        update();
        connect(browse, &QPushButton::clicked, this, [this, i] {
            SideRow& r = rows_[i];
            if (r.source->currentIndex() == Current) r.source->setCurrentIndex(Backup);
            const bool backup = r.source->currentIndex() == Backup;
            const QString path =
                pickFile_(backup ? tr("Backup file") : tr("Readable export"), false,
                          backup ? tr("Backup files (*.*ddt);;All files (*)")
                                 : tr("Readable settings (*.json);;All files (*)"));
            if (!path.isEmpty()) r.path->setText(path);
        });
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("CompareSummary"));
    layout->addWidget(summary_);
    table_ = MakeTable({tr("Setting"), tr("First"), tr("Second")}, this);
    table_->setObjectName(QStringLiteral("CompareTable"));
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(table_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* compare = buttons->addButton(tr("Compare"), QDialogButtonBox::ActionRole);
    compare->setDefault(true);
    QPushButton* save = buttons->addButton(tr("Save as text…"), QDialogButtonBox::ActionRole);
    connect(compare, &QPushButton::clicked, this, [this] { Compare(); });
    connect(save, &QPushButton::clicked, this, [this] {
        if (text_.isEmpty() && !Compare()) return;
        const QString path = pickFile_(tr("Save the differences"), true, tr("Text files (*.txt)"));
        if (!path.isEmpty()) SaveText(path);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 520);
}

void CompareDialog::setSide(int which, Source source, const QString& path) {
    rows_[which].source->setCurrentIndex(source);
    rows_[which].path->setText(path);
}

CompareDialog::Side CompareDialog::side(int which) const {
    return {Source(rows_[which].source->currentIndex()), rows_[which].path->text()};
}

QString CompareDialog::title(int which) const {
    const Side s = side(which);
    return s.source == Current ? tr("current settings") : QFileInfo(s.path).fileName();
}

bool CompareDialog::Compare() {
    std::vector<ReadableSetting> sides[2];
    for (int i = 0; i < 2; ++i) {
        QString error;
        if (!load_(side(i), sides[i], error)) {
            summary_->setText(error);
            table_->setRowCount(0);
            text_.clear();
            return false;
        }
    }
    const std::vector<SettingDifference> d = CompareSettings(sides[0], sides[1]);
    table_->setRowCount(0);
    const QString missing = tr("(missing)");
    for (const SettingDifference& x : d)
        AddRow(table_,
               {Q(x.name), x.first ? Q(*x.first) : missing, x.second ? Q(*x.second) : missing});
    summary_->setText(d.empty()       ? tr("No setting differs.")
                      : d.size() == 1 ? tr("1 setting differs.")
                                      : tr("%1 settings differ.").arg(d.size()));
    text_ = Q(DifferencesText(d, title(0).toStdString(), title(1).toStdString()));
    return true;
}

bool CompareDialog::SaveText(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    file.write(text_.toUtf8());
    return file.commit();
}

}  // namespace vantrel

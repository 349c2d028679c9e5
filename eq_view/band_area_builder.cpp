#include "eq_view/band_area_builder.h"

#include <QLabel>

#include "eq/eq_texts.h"
#include "params/block_table.h"
#include "params/parameter_names.h"
#include "params/value_kinds.h"
#include "widgets/accessible_names.h"
#include "widgets/band_type_images.h"
#include "widgets/containers.h"
#include "widgets/control_tips.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/palette.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/track_bar.h"
#include "widgets/translation.h"
#include "widgets/window_style.h"

namespace vantrel::band_area {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Rows of a band column, from its top.
constexpr int LabelY = 0, LabelH = 16;
constexpr int TypeY = 18, TypeH = 20;
constexpr int PictureY = 40, PictureH = 15, PictureW = 20;
constexpr int FreY = 58, GainY = 80, QY = 102, FieldH = 20;
constexpr int EditW = 54, SpinW = 13;
constexpr int BarY = 124;
const QSize PictureSize(PictureW, PictureH);

const char* const RowCaptions[] = {eqtext::BandRow,      eqtext::TypeRow, "",
                                   eqtext::FrequencyRow, eqtext::GainRow, eqtext::QRow,
                                   eqtext::GainBarRow};
constexpr int RowCaptionY[] = {LabelY, TypeY, PictureY, FreY, GainY, QY, BarY};
constexpr int RowCaptionH[] = {LabelH, TypeH, PictureH, FieldH, FieldH, FieldH, 24};

EditBox* MakeField(const std::string& name, int kind, const QString& accessible, const QString& tip,
                   QWidget* parent, int x, int y) {
    auto* edit = new EditBox(Q(name), parent);
    edit->setToolTip(tip);
    edit->setHint(QString::number(kind));
    edit->setRole(ControlRole::EqField);
    SetAccessibleName(edit, accessible);
    edit->setGeometry(x, y, EditW, FieldH);
    return edit;
}

SpinButtons* MakeSpin(const std::string& name, const QString& accessible, const QString& tip,
                      QWidget* parent, int x, int y) {
    auto* spin = new SpinButtons(Q(name), Qt::Vertical, parent);
    spin->setToolTips(tip);
    spin->setRole(ControlRole::ValueSpin);
    spin->setAccessibleBase(accessible);
    spin->setGeometry(x, y, SpinW, FieldH);
    return spin;
}

void BuildColumn(const EqAreaDesc& area, int band, QWidget* content, int columnHeight) {
    const EqBandNames names = BandNames(area, band);
    const EqBandTitles titles = BandTitles(area, band);
    const int x = (band - 1) * ColumnWidth;
    const int first = EqBandStart(area.block) + EqSlotsPerBand * (band - 1);
    auto tip = [&](int slot) { return WordToolTip(MakeAddress(area.block, first + slot)); };
    // One field shows the peak Q, or the shelf Q on a shelf band.
    const QString qTip = tip(SlotPeakQ) + QStringLiteral("; on a shelf band ") +
                         QString::fromStdString(ParameterRangeText(
                             *FindParameter(MakeAddress(area.block, first + SlotShelfQ))));

    auto* label = new TextLabel(Q(names.pointLabel), QString::number(band), content);
    label->setGeometry(x + 22, LabelY, 28, LabelH);
    label->setTextColour(look::PointLabel);
    SetAccessibleName(label, Q(titles.band));
    label->setToolTip(Q(titles.band) +
                      QStringLiteral(": click to edit it in the Current EQ band group"));

    QStringList items;
    for (const std::string& item : BandTypeItems()) items << Q(item);
    auto* list = new DropDownList(Q(names.typeList), items, content);
    list->setHint(QStringLiteral("1"));
    list->setRole(ControlRole::TypeList);
    SetAccessibleName(list, Q(titles.type));
    list->setToolTip(tip(SlotType));
    list->setGeometry(x + 3, TypeY, ColumnWidth - 8, TypeH);

    const std::string* pictures[] = {&names.peqPicture, &names.lsqPicture, &names.hsqPicture};
    for (int type = 0; type < 3; ++type) {
        auto* picture = new Picture(Q(*pictures[type]), content);
        picture->setHint(QString::number(type));
        picture->setRole(ControlRole::TypePicture);
        picture->setPixmap(BandTypeImage(type, type == 0, PictureSize));
        picture->setGeometry(x + 4 + type * (PictureW + 2), PictureY, PictureW, PictureH);
        SetAccessibleName(picture, Q(titles.pictures[type]));
        picture->setToolTip(Q(titles.type) + QStringLiteral(": click for ") +
                            Q(BandTypeItems()[type]));
    }

    const int spinX = x + 2 + EditW + 1;
    MakeField(names.freqEdit, kind::EqFrequency, Q(titles.frequency), tip(SlotFrequency), content,
              x + 2, FreY);
    MakeSpin(names.freqSpin, Q(titles.frequency), tip(SlotFrequency), content, spinX, FreY);
    MakeField(names.gainEdit, kind::EqGain, Q(titles.gain), tip(SlotGain), content, x + 2, GainY);
    MakeSpin(names.gainSpin, Q(titles.gain), tip(SlotGain), content, spinX, GainY);
    MakeField(names.qEdit, kind::EqQ, Q(titles.q), qTip, content, x + 2, QY);
    MakeSpin(names.qSpin, Q(titles.q), qTip, content, spinX, QY);

    auto* bar = new TrackBar(Q(names.gainBar), Qt::Vertical, GainStepMax, content);
    bar->setRole(ControlRole::FieldSlider);
    SetAccessibleName(bar, Q(titles.gainSlider));
    bar->setToolTip(tip(SlotGain));
    bar->setGeometry(x + (ColumnWidth - 22) / 2, BarY, 22, columnHeight - BarY);
}

}  // namespace

int AreaWidth(const EqAreaDesc& area) {
    return 2 * form::GroupMargin + CaptionColumn + area.visibleBands * ColumnWidth;
}

GroupBox* BuildBandArea(const EqAreaDesc& area, QWidget* page) {
    const int bands = EqBandCount(area.block);
    const bool panned = area.visibleBands < bands;
    auto* group =
        new GroupBox(Q(area.prefix) + QStringLiteral("EQGrop"),
                     Translated(eqtext::Context, eqtext::AreaTitle).arg(Q(area.tabName)), page);
    SetAccessibleName(group, Q(area.tabName) + QStringLiteral(" EQ bands"));
    group->setGeometry(4, 4, AreaWidth(area), AreaHeight);
    const int top = form::GroupTitleHeight;
    const int columnHeight = AreaHeight - top - 4 - (panned ? PanBarHeight + 2 : 0);

    for (int i = 0; i < 7; ++i) {
        if (!*RowCaptions[i]) continue;
        form::FixedCaption(Translated(eqtext::Context, RowCaptions[i]), group,
                           QRect(form::GroupMargin, top + RowCaptionY[i], CaptionColumn - 4,
                                 RowCaptionH[i]),
                           Qt::AlignRight);
    }

    auto* box = new ScrollBox(Q(area.area), group);
    SetAccessibleName(box, Q(area.tabName) + QStringLiteral(" band area"));
    box->setGeometry(form::GroupMargin + CaptionColumn, top, area.visibleBands * ColumnWidth,
                     columnHeight);
    auto* content = new FilledPanel(Q(area.area) + QStringLiteral("Content"), look::PanelBlue);
    content->resize(bands * ColumnWidth, columnHeight);
    // Into the box before the columns: moving a filled widget restyles every control in it.
    box->setWidget(content);
    for (int band = 1; band <= bands; ++band) BuildColumn(area, band, content, columnHeight);

    if (panned) {
        auto* pan = new TrackBar(QStringLiteral("MicPanScrollBar"), Qt::Horizontal,
                                 bands - area.visibleBands, group);
        pan->setRole(ControlRole::BandScroll);
        SetAccessibleName(pan, Q(area.tabName) + QStringLiteral(" band area scroll"));
        pan->setToolTip(
            QStringLiteral("%1 band area scroll: bands 1 to %2 at the left end, %3 to %4 "
                           "at the right end")
                .arg(Q(area.tabName))
                .arg(area.visibleBands)
                .arg(bands - area.visibleBands + 1)
                .arg(bands));
        pan->setPageStep(1);
        pan->setGeometry(box->x(), box->y() + columnHeight + 2, box->width(), PanBarHeight);
    }
    return group;
}

void BuildCommonEditor(QGroupBox* group) {
    auto* label =
        new QLabel(Translated(eqtext::Context, eqtext::CommonEditorCaption).arg(1), group);
    label->setObjectName(QStringLiteral("COMEQlabel"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    look::SetTextColours(label, look::CommonEditorCaption);
    label->setGeometry(8, 16, group->width() - 16, 18);

    struct Row {
        const char* caption;
        const char* edit;
        const char* spin;
        const char* bar;
        int kind;
        int maximum;
        const char* accessible;
    };
    const Row rows[] = {
        {eqtext::FrequencyRow, "ComEQFreEdit", "ComEQFreUpDownBtn", "ComEQFreBar", 2, 361,
         "Band in focus frequency"},
        {eqtext::GainRow, "ComEQGainEdit", "ComEQGainUpDownBtn", "ComEQGainBar", 3, 180,
         "Band in focus gain"},
        {eqtext::QRow, "ComEQQvalueEdit", "ComEQQvalueUpDownBtn", "ComEQQvalueBar", 4, 100,
         "Band in focus Q"},
    };
    const int w = group->width();
    int y = 40;
    for (const Row& row : rows) {
        form::FixedCaption(Translated(eqtext::Context, row.caption), group, QRect(8, y, 60, 20));
        auto* edit = new EditBox(QString::fromLatin1(row.edit), group);
        edit->setHint(QString::number(row.kind));
        edit->setRole(ControlRole::EqField);
        SetAccessibleName(edit, QString::fromLatin1(row.accessible));
        const QString tip = KindToolTip(QString::fromLatin1(row.accessible), row.kind, row.maximum);
        edit->setToolTip(tip);
        edit->setGeometry(w - 8 - 17 - 70, y, 70, 20);
        auto* spin = new SpinButtons(QString::fromLatin1(row.spin), Qt::Vertical, group);
        spin->setRole(ControlRole::ValueSpin);
        spin->setAccessibleBase(QString::fromLatin1(row.accessible));
        spin->setToolTips(tip);
        spin->setGeometry(w - 8 - 16, y, 16, 20);
        auto* bar = new TrackBar(QString::fromLatin1(row.bar), Qt::Horizontal, row.maximum, group);
        bar->setRole(ControlRole::FieldSlider);
        SetAccessibleName(bar, QString::fromLatin1(row.accessible) + QStringLiteral(" slider"));
        bar->setToolTip(tip);
        bar->setGeometry(8, y + 22, w - 16, 20);
        y += 62;
    }
}

}  // namespace vantrel::band_area

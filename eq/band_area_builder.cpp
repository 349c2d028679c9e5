#include "eq/band_area_builder.h"

#include <QLabel>

#include "params/block_table.h"
#include "widgets/band_type_images.h"
#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/palette.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/track_bar.h"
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

const char* const RowCaptions[] = {"Band", "Type", "", "Fre(Hz)", "Gain(dB)", "Q", "Gain"};
constexpr int RowCaptionY[] = {LabelY, TypeY, PictureY, FreY, GainY, QY, BarY};
constexpr int RowCaptionH[] = {LabelH, TypeH, PictureH, FieldH, FieldH, FieldH, 24};

EditBox* MakeField(const std::string& name, int kind, const QString& accessible, QWidget* parent,
                   int x, int y) {
    auto* edit = new EditBox(Q(name), parent);
    edit->setHint(QString::number(kind));
    edit->setAccessibleName(accessible);
    edit->setGeometry(x, y, EditW, FieldH);
    return edit;
}

SpinButtons* MakeSpin(const std::string& name, const QString& accessible, QWidget* parent, int x,
                      int y) {
    auto* spin = new SpinButtons(Q(name), Qt::Vertical, parent);
    spin->setAccessibleBase(accessible);
    spin->setGeometry(x, y, SpinW, FieldH);
    return spin;
}

void BuildColumn(const EqAreaDesc& area, int band, QWidget* content, int columnHeight) {
    const EqBandNames names = BandNames(area, band);
    const int x = (band - 1) * ColumnWidth;
    const QString who = QStringLiteral("%1 EQ band %2").arg(Q(area.tabName)).arg(band);

    auto* label = new TextLabel(Q(names.pointLabel), QString::number(band), content);
    label->setGeometry(x + 22, LabelY, 28, LabelH);
    label->setTextColour(look::PointLabel);
    label->setAccessibleName(who);

    QStringList items;
    for (const std::string& item : BandTypeItems()) items << Q(item);
    auto* list = new DropDownList(Q(names.typeList), items, content);
    list->setHint(QStringLiteral("1"));
    list->setAccessibleName(who + QStringLiteral(" type"));
    list->setGeometry(x + 3, TypeY, ColumnWidth - 8, TypeH);

    const std::string* pictures[] = {&names.peqPicture, &names.lsqPicture, &names.hsqPicture};
    for (int type = 0; type < 3; ++type) {
        auto* picture = new Picture(Q(*pictures[type]), content);
        picture->setHint(QString::number(type));
        picture->setPixmap(BandTypeImage(type, type == 0, PictureSize));
        picture->setGeometry(x + 4 + type * (PictureW + 2), PictureY, PictureW, PictureH);
        picture->setAccessibleName(who + QStringLiteral(" ") + Q(BandTypeItems()[type]) +
                                   QStringLiteral(" picture"));
    }

    const int spinX = x + 2 + EditW + 1;
    MakeField(names.freqEdit, 2, who + QStringLiteral(" frequency"), content, x + 2, FreY);
    MakeSpin(names.freqSpin, who + QStringLiteral(" frequency"), content, spinX, FreY);
    MakeField(names.gainEdit, 3, who + QStringLiteral(" gain"), content, x + 2, GainY);
    MakeSpin(names.gainSpin, who + QStringLiteral(" gain"), content, spinX, GainY);
    MakeField(names.qEdit, 4, who + QStringLiteral(" Q"), content, x + 2, QY);
    MakeSpin(names.qSpin, who + QStringLiteral(" Q"), content, spinX, QY);

    auto* bar = new TrackBar(Q(names.gainBar), Qt::Vertical, 180, content);
    bar->setAccessibleName(who + QStringLiteral(" gain slider"));
    bar->setGeometry(x + (ColumnWidth - 22) / 2, BarY, 22, columnHeight - BarY);
}

}  // namespace

int AreaWidth(const EqAreaDesc& area) {
    return 2 * form::GroupMargin + CaptionColumn + area.visibleBands * ColumnWidth;
}

GroupBox* BuildBandArea(const EqAreaDesc& area, QWidget* page) {
    const int bands = EqBandCount(area.block);
    const bool panned = area.visibleBands < bands;
    auto* group = new GroupBox(Q(area.prefix) + QStringLiteral("EQGrop"),
                               Q(area.tabName) + QStringLiteral(" EQ"), page);
    group->setAccessibleName(Q(area.tabName) + QStringLiteral(" EQ bands"));
    group->setGeometry(4, 4, AreaWidth(area), AreaHeight);
    const int top = form::GroupTitleHeight;
    const int columnHeight = AreaHeight - top - 4 - (panned ? PanBarHeight + 2 : 0);

    for (int i = 0; i < 7; ++i) {
        if (!*RowCaptions[i]) continue;
        form::Caption(QString::fromLatin1(RowCaptions[i]), group, Qt::AlignRight)
            ->setGeometry(form::GroupMargin, top + RowCaptionY[i], CaptionColumn - 4,
                          RowCaptionH[i]);
    }

    auto* box = new ScrollBox(Q(area.area), group);
    box->setAccessibleName(Q(area.tabName) + QStringLiteral(" band area"));
    box->setGeometry(form::GroupMargin + CaptionColumn, top, area.visibleBands * ColumnWidth,
                     columnHeight);
    auto* content = new QWidget;
    content->setObjectName(Q(area.area) + QStringLiteral("Content"));
    look::SetLook(content, "bandContent");
    content->setAttribute(Qt::WA_StyledBackground);
    content->resize(bands * ColumnWidth, columnHeight);
    // Into the box before the columns: moving a filled widget restyles every control in it.
    box->setWidget(content);
    for (int band = 1; band <= bands; ++band) BuildColumn(area, band, content, columnHeight);

    if (panned) {
        auto* pan = new TrackBar(QStringLiteral("MicPanScrollBar"), Qt::Horizontal,
                                 bands - area.visibleBands, group);
        pan->setAccessibleName(Q(area.tabName) + QStringLiteral(" band area scroll"));
        pan->setPageStep(1);
        pan->setGeometry(box->x(), box->y() + columnHeight + 2, box->width(), PanBarHeight);
    }
    return group;
}

void BuildCommonEditor(QGroupBox* group) {
    auto* label = new QLabel(QStringLiteral("调节当前EQ段：1"), group);
    label->setObjectName(QStringLiteral("COMEQlabel"));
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
        {"Fre(Hz)", "ComEQFreEdit", "ComEQFreUpDownBtn", "ComEQFreBar", 2, 361,
         "Band in focus frequency"},
        {"Gain(dB)", "ComEQGainEdit", "ComEQGainUpDownBtn", "ComEQGainBar", 3, 180,
         "Band in focus gain"},
        {"Q", "ComEQQvalueEdit", "ComEQQvalueUpDownBtn", "ComEQQvalueBar", 4, 100,
         "Band in focus Q"},
    };
    const int w = group->width();
    int y = 40;
    for (const Row& row : rows) {
        form::Caption(QString::fromLatin1(row.caption), group)->setGeometry(8, y, 60, 20);
        auto* edit = new EditBox(QString::fromLatin1(row.edit), group);
        edit->setHint(QString::number(row.kind));
        edit->setAccessibleName(QString::fromLatin1(row.accessible));
        edit->setGeometry(w - 8 - 17 - 70, y, 70, 20);
        auto* spin = new SpinButtons(QString::fromLatin1(row.spin), Qt::Vertical, group);
        spin->setAccessibleBase(QString::fromLatin1(row.accessible));
        spin->setGeometry(w - 8 - 16, y, 16, 20);
        auto* bar = new TrackBar(QString::fromLatin1(row.bar), Qt::Horizontal, row.maximum, group);
        bar->setAccessibleName(QString::fromLatin1(row.accessible) + QStringLiteral(" slider"));
        bar->setGeometry(8, y + 22, w - 16, 20);
        y += 62;
    }
}

}  // namespace vantrel::band_area

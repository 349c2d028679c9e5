#include "app/window_builder.h"

#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QHash>
#include <functional>
#include <vector>

#include "admin/admin_groups.h"
#include "app/tform1.h"
#include "app/window_texts.h"
#include "eq/band_area_builder.h"
#include "params/control_descriptions.h"
#include "presets/preset_groups.h"
#include "widgets/containers.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/translation.h"
#include "widgets/window_style.h"

namespace vantrel {

namespace {

// The normal volumes sit side by side at the right end of the tab strip.
constexpr int NormalVolumeWidth = 118;
constexpr int NormalVolumeCaption = 38;
constexpr int NormalVolumePane = 26;

void BuildNormalVolumes(const GroupDesc& desc, TForm1& form) {
    auto* panel = new Panel(QStringLiteral("NormalVolPanel"), form.TopTileGrop);
    panel->resize(NormalVolumeWidth * int(desc.rows.size()), TForm1::TabStripHeight);
    form::RowColumns columns;
    columns.caption = NormalVolumeCaption;
    columns.pane = NormalVolumePane;
    for (size_t i = 0; i < desc.rows.size(); ++i)
        form::BuildRow(desc.rows[i], panel, int(i) * NormalVolumeWidth + 2, 1,
                       NormalVolumeWidth - 6, TForm1::TabStripHeight - 2, columns);
    form.NormalVolPanel = panel;
}

void BuildModeButtons(const GroupDesc& desc, TForm1& form) {
    form::RowColumns columns;
    for (const RowDesc& row : desc.rows)
        form::BuildRow(row, form.SingleDiscoGrop, 0, 0, form.SingleDiscoGrop->width(),
                       form.SingleDiscoGrop->height(), columns);
}

bool IsChannelPage(int page) {
    return page >= FirstChannelPage && page <= LastChannelPage;
}

enum class Strips { Build, Leave };

// The band areas and groups of the pages that `build` takes, and the strips' groups where
// asked. Returns the user-level group if it was built.
QWidget* BuildPages(TForm1& form, const std::function<bool(int page)>& build, Strips strips) {
    QWidget* userLevelGroup = nullptr;
    for (const EqAreaDesc& area : EqAreas())
        if (build(area.page)) band_area::BuildBandArea(area, form.Pages[area.page]);
    for (const GroupDesc& group : ControlGroups()) {
        if (group.page == TopStrip) {
            if (strips == Strips::Build) BuildNormalVolumes(group, form);
        } else if (group.page == BottomStrip) {
            if (strips == Strips::Build) BuildModeButtons(group, form);
        } else if (build(group.page)) {
            GroupBox* built = form::BuildGroup(group, form.Pages[group.page]);
            if (group.name == "SysUserMangerGrop") userLevelGroup = built;
        }
    }
    return userLevelGroup;
}

}  // namespace

void RestoreTabOrder(TForm1& form) {
    // The containers of the controls, in the order a build in one pass makes them.
    QHash<const QWidget*, int> rank;
    auto add = [&](const QString& name) {
        if (auto* w = form.findChild<QWidget*>(name)) rank.insert(w, int(rank.size()));
    };
    for (const EqAreaDesc& area : EqAreas()) add(QString::fromStdString(area.prefix) + "EQGrop");
    for (const GroupDesc& group : ControlGroups()) {
        if (group.page == TopStrip)
            rank.insert(form.NormalVolPanel, int(rank.size()));
        else if (group.page == BottomStrip)
            rank.insert(form.SingleDiscoGrop, int(rank.size()));
        else
            add(QString::fromStdString(group.name));
    }
    // Controls outside those containers keep their place before them (made earlier) or
    // after them (made later); those inside go in their containers' order.
    std::vector<QWidget*> before, after;
    std::vector<std::vector<QWidget*>> inside(size_t(rank.size()));
    bool seenInside = false;
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        int at = -1;
        for (const QWidget* up = w; up && up != &form && at < 0; up = up->parentWidget())
            at = rank.value(up, -1);
        if (at >= 0) {
            inside[size_t(at)].push_back(w);
            seenInside = true;
        } else {
            (seenInside ? after : before).push_back(w);
        }
    }
    std::vector<QWidget*> order = std::move(before);
    for (const std::vector<QWidget*>& controls : inside)
        order.insert(order.end(), controls.begin(), controls.end());
    order.insert(order.end(), after.begin(), after.end());
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void BuildChannelPage(TForm1& form, int page) {
    if (!IsChannelPage(page)) return;
    BuildPages(form, [page](int p) { return p == page; }, Strips::Leave);
}

void BuildWindowControls(TForm1& form, bool withChannelPages) {
    QWidget* userLevelGroup = BuildPages(
        form, [withChannelPages](int page) { return withChannelPages || !IsChannelPage(page); },
        Strips::Build);
    const AdminControls adminControls = admin::BuildAdminGroups(form.Pages[TForm1::SystemPage]);
    form.DeviceIDLabel = adminControls.DeviceIDLabel;
    PasswordControls passwords = adminControls.passwords;
    passwords.SysUserMangerGrop = userLevelGroup;
    passwords.TopTileGrop = form.TopTileGrop;
    passwords.FormPageItem = form.FormPageItem;
    // The unlock panel stays usable while the key lock disables the pages, so it sits beside
    // the page control, over the System page, rather than on it.
    if (QWidget* unlock = passwords.FirstCheckGrop) {
        const QPoint at = unlock->pos();
        unlock->setParent(form.RzGroupBox2);
        unlock->move(at);
        unlock->hide();
    }
    form.passwords().setControls(passwords);
    const PresetControls presetControls =
        presets::BuildPresetGroups(form.Pages[TForm1::SystemPage]);
    form.modeList().setControls(presetControls.modes);
    form.backupList().setControls(presetControls.backups);
    band_area::BuildCommonEditor(form.EQCotrolGrop);

    form.EQPassLabel =
        new QLabel(Translated(windowtext::Context, windowtext::EqPassMark), form.AdvPanel2);
    form.EQPassLabel->setObjectName(QStringLiteral("EQPassLabel"));
    QFont passFont(QStringLiteral("Arial"));
    passFont.setPixelSize(40);
    passFont.setBold(true);
    form.EQPassLabel->setFont(passFont);
    look::SetTextColours(form.EQPassLabel, look::EqPassMark);
    form.EQPassLabel->setAlignment(Qt::AlignCenter);
    form.EQPassLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    form.EQPassLabel->hide();

    // Stands for "no EQ field": what the keyboard acts on after a channel slider moved.
    form.Example = new EditBox(QStringLiteral("Example"), &form);
    form.Example->setHint(QStringLiteral("0"));
    form.Example->hide();
}

}  // namespace vantrel

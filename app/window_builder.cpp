#include "app/window_builder.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QStackedWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "admin_view/admin_groups.h"
#include "app/window_controls.h"
#include "app/window_texts.h"
#include "eq_view/band_area_builder.h"
#include "params/control_descriptions.h"
#include "presets_view/preset_groups.h"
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

void BuildNormalVolumes(const GroupDesc& desc, WindowControls& form) {
    auto* panel = new Panel(QStringLiteral("NormalVolPanel"), form.TopTileGrop);
    panel->resize(NormalVolumeWidth * int(desc.rows.size()), WindowControls::TabStripHeight);
    form::RowColumns columns;
    columns.caption = NormalVolumeCaption;
    columns.pane = NormalVolumePane;
    for (size_t i = 0; i < desc.rows.size(); ++i)
        form::BuildRow(desc.rows[i], panel, int(i) * NormalVolumeWidth + 2, 1,
                       NormalVolumeWidth - 6, WindowControls::TabStripHeight - 2, columns);
    form.NormalVolPanel = panel;
}

void BuildModeButtons(const GroupDesc& desc, WindowControls& form) {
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
QWidget* BuildPages(WindowControls& form, const std::function<bool(int page)>& build,
                    Strips strips) {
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

namespace {

// Where a control sits on the window, for the reading order.
QRect InWindow(const QWidget* w, const QWidget& window) {
    return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
}

// The containers of one page in reading order: rows of containers that overlap in height,
// top row first, each row from left to right.
std::vector<QWidget*> ReadingOrder(std::vector<QWidget*> boxes, const QWidget& window) {
    std::sort(boxes.begin(), boxes.end(), [&window](const QWidget* a, const QWidget* b) {
        return InWindow(a, window).top() < InWindow(b, window).top();
    });
    std::vector<std::vector<QWidget*>> rows;
    int rowBottom = -1;
    for (QWidget* box : boxes) {
        const QRect r = InWindow(box, window);
        if (rows.empty() || r.top() > rowBottom) {
            rows.emplace_back();
            rowBottom = r.bottom();
        }
        rows.back().push_back(box);
        rowBottom = std::max(rowBottom, r.bottom());
    }
    std::vector<QWidget*> order;
    for (std::vector<QWidget*>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [&window](const QWidget* a, const QWidget* b) {
            return InWindow(a, window).left() < InWindow(b, window).left();
        });
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

}  // namespace

void RestoreTabOrder(QWidget& window, const WindowControls& form) {
    // The keyboard reads the window as a person does: the tab strip from left to right, the
    // open page's groups row by row, the band in focus beside them, then the bottom bar.
    // Inside a group the controls keep the order their description gives.
    std::vector<QWidget*> containers;
    for (QWidget* page : form.Pages) {
        std::vector<QWidget*> boxes;
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            boxes.push_back(child);
        for (QWidget* box : ReadingOrder(boxes, window)) containers.push_back(box);
    }
    for (QWidget* child :
         form.EditorPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != form.FormPageItem) containers.push_back(child);
    QHash<const QWidget*, int> rank;
    for (QWidget* box : containers) rank.insert(box, int(rank.size()));

    // Title bar and tab strip first, by their place from the left; the bottom bar last.
    std::vector<std::pair<int, QWidget*>> strip, bottom;
    std::vector<std::vector<QWidget*>> inside(containers.size());
    std::vector<QWidget*> other;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (form.BottomBar && form.BottomBar->isAncestorOf(w)) {
            bottom.emplace_back(InWindow(w, window).left(), w);
            continue;
        }
        if (!form.BodyCanvas->isAncestorOf(w) || form.TopTileGrop->isAncestorOf(w)) {
            strip.emplace_back(InWindow(w, window).left(), w);
            continue;
        }
        int at = -1;
        for (const QWidget* up = w; up && up != &window && at < 0; up = up->parentWidget())
            at = rank.value(up, -1);
        if (at >= 0)
            inside[size_t(at)].push_back(w);
        else
            other.push_back(w);
    }
    const auto byLeft = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(strip.begin(), strip.end(), byLeft);
    std::stable_sort(bottom.begin(), bottom.end(), byLeft);
    std::vector<QWidget*> order;
    order.reserve(strip.size() + other.size());
    for (const auto& [left, w] : strip) order.push_back(w);
    for (const std::vector<QWidget*>& controls : inside)
        order.insert(order.end(), controls.begin(), controls.end());
    order.insert(order.end(), other.begin(), other.end());
    for (const auto& [left, w] : bottom) order.push_back(w);
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void BuildChannelPage(WindowControls& form, int page) {
    if (!IsChannelPage(page)) return;
    BuildPages(form, [page](int p) { return p == page; }, Strips::Leave);
}

namespace {

// The System page's own groups, which BuildPages does not make, and the helpers' controls.
SystemPageControls BuildSystemExtras(WindowControls& form, QWidget* userLevelGroup) {
    const AdminControls adminControls =
        admin::BuildAdminGroups(form.Pages[WindowControls::SystemPage]);
    form.DeviceIDLabel = adminControls.DeviceIDLabel;
    PasswordControls passwords = adminControls.passwords;
    passwords.SysUserMangerGrop = userLevelGroup;
    passwords.TopTileGrop = form.TopTileGrop;
    passwords.FormPageItem = form.FormPageItem;
    // The unlock panel stays usable while the key lock disables the pages, so it sits beside
    // the page control, over the System page, rather than on it.
    if (QWidget* unlock = passwords.FirstCheckGrop) {
        const QPoint at = unlock->pos();
        unlock->setParent(form.EditorPanel);
        unlock->move(at);
        unlock->hide();
    }
    const PresetControls presetControls =
        presets::BuildPresetGroups(form.Pages[WindowControls::SystemPage]);
    return {passwords, presetControls.modes, presetControls.backups};
}

}  // namespace

SystemPageControls BuildSystemPage(WindowControls& form) {
    QWidget* userLevelGroup = BuildPages(
        form, [](int page) { return page == WindowControls::SystemPage; }, Strips::Leave);
    return BuildSystemExtras(form, userLevelGroup);
}

SystemPageControls BuildWindowControls(QWidget& window, WindowControls& form, bool withChannelPages,
                                       bool withSystemPage) {
    QWidget* userLevelGroup = BuildPages(
        form,
        [withChannelPages, withSystemPage](int page) {
            if (page == WindowControls::SystemPage) return withSystemPage;
            return withChannelPages || !IsChannelPage(page);
        },
        Strips::Build);
    SystemPageControls system;
    if (withSystemPage) system = BuildSystemExtras(form, userLevelGroup);
    band_area::BuildCommonEditor(form.EQCotrolGrop);

    form.EQPassLabel =
        new QLabel(Translated(windowtext::Context, windowtext::EqPassMark), form.GraphFrame);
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
    form.NoEqField = new EditBox(QStringLiteral("Example"), &window);
    form.NoEqField->setHint(QStringLiteral("0"));
    form.NoEqField->hide();
    return system;
}

}  // namespace vantrel

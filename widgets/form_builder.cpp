#include "widgets/form_builder.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "params/value_kinds.h"
#include "widgets/accessible_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/control_tips.h"
#include "widgets/drop_down_list.h"
#include "widgets/painted_captions.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"
#include "widgets/translation.h"
#include "widgets/window_style.h"

namespace vantrel::form {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A caption of the descriptions in the window's language.
QString Shown(const std::string& caption) {
    return caption.empty() ? QString() : Translated(ControlTextContext, caption);
}

// A caption in the caption colours. On a page its parent's text is already the caption's
// white, so it takes a palette of its own (some 500 bytes, and the time to set it) only
// once it is disabled or sits where the inherited text is another colour.
class CaptionLabel : public QLabel {
  public:
    using QLabel::QLabel;

    void keepColours() {
        if (testAttribute(Qt::WA_SetPalette)) return;
        const QPalette& p = palette();
        if (!isEnabled() || p.color(QPalette::Active, QPalette::WindowText) != look::CaptionText ||
            p.color(QPalette::Inactive, QPalette::WindowText) != look::CaptionText)
            look::SetTextColours(this, look::CaptionText, look::CaptionDisabled);
    }

  protected:
    void changeEvent(QEvent* event) override {
        // Disabled, or moved under another parent's colours.
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
            keepColours();
        QLabel::changeEvent(event);
    }
};

}  // namespace

QLabel* Caption(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* label = new CaptionLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    label->keepColours();
    return label;
}

void FixedCaption(const QString& text, QWidget* parent, const QRect& at, Qt::Alignment align) {
    if (auto* host = dynamic_cast<CaptionHost*>(parent))
        host->addCaption(*parent, text, at, align);
    else
        Caption(text, parent, align)->setGeometry(at);
}

BitmapButton* MakeButton(const ButtonDesc& desc, QWidget* parent) {
    auto* button = new BitmapButton(Q(desc.name), Q(desc.caption), parent);
    button->setTag(desc.address);
    SetAccessibleName(button, Q(desc.accessible));
    // A button's tag names its word only where it sets one (a group's value, a mute).
    const bool setsWord = !desc.word.empty() || desc.role == ButtonRole::Mute;
    button->setToolTip(!desc.tip.empty() ? Q(desc.tip)
                       : setsWord        ? WordToolTip(desc.address)
                                         : Q(desc.accessible));
    switch (desc.role) {
        case ButtonRole::Mute:
            button->setHint(QStringLiteral("0"));
            button->setResting(BitmapButton::Resting::Off);
            button->setToggle(BitmapButton::Toggle::DownFace);
            break;
        case ButtonRole::Radio:
            button->setHint(QString::number(desc.value));
            button->setStayDown(desc.value == 0);
            button->setToggle(BitmapButton::Toggle::Choice);
            break;
        case ButtonRole::Mode:
            button->setHint(QString::number(desc.value));
            button->setToggle(BitmapButton::Toggle::Choice);
            break;
        default:
            break;
    }
    return button;
}

BitmapButton* MakePhaseButton(const SliderDesc& slider, QWidget* parent) {
    auto* button = new BitmapButton(Q(slider.phase), QStringLiteral("+"), parent);
    button->setTag(slider.phaseAddress);
    button->setHint(QStringLiteral("1"));  // in phase
    button->setToggle(BitmapButton::Toggle::MinusCaption);
    SetAccessibleName(button, Q(PhaseTitle(slider)));
    button->setToolTip(WordToolTip(slider.phaseAddress));
    QFont font = button->font();
    font.setBold(true);
    font.setPixelSize(14);
    button->setFont(font);
    return button;
}

void BuildRow(const RowDesc& row, QWidget* parent, int x, int y, int width, int height,
              const RowColumns& columns) {
    int left = x;
    const int right = x + width;
    int captionWidth = columns.caption;
    if (captionWidth > 0 || (row.type != RowDesc::Type::Slider && !row.caption.empty())) {
        const QString caption = Shown(row.caption);
        // Lists and button rows take the room their caption needs, in the font it is drawn in.
        if (row.type != RowDesc::Type::Slider && !row.caption.empty())
            captionWidth = std::max(captionWidth,
                                    parent->fontMetrics().horizontalAdvance(caption) + 2);
        FixedCaption(caption, parent, QRect(left, y, captionWidth, height));
        left += captionWidth + Gap;
    }
    switch (row.type) {
        case RowDesc::Type::Slider: {
            const SliderDesc& s = row.slider;
            if (columns.phase > 0) {
                if (!s.phase.empty())
                    MakePhaseButton(s, parent)->setGeometry(left, y + 1, columns.phase, height - 2);
                left += columns.phase + Gap;
            }
            int end = right;
            if (columns.unit > 0) {
                end -= columns.unit;
                if (!s.unit.empty())
                    FixedCaption(Q(s.unit), parent, QRect(end + 2, y, columns.unit - 2, height));
            }
            // Frequency panes need room for their longest text ("20600.0Hz").
            int paneWidth = columns.pane;
            if (s.kind == 7) paneWidth = std::max(paneWidth, 66);
            if (s.kind == 6 || s.kind == 13) paneWidth = std::max(paneWidth, 60);
            end -= paneWidth;
            auto* pane = new StatusPane(Q(s.pane), parent);
            pane->setGeometry(end, y + 2, paneWidth, height - 4);
            const bool volume = s.role == ControlRole::VolumeSlider;
            if (volume) {
                pane->setValueText(QStringLiteral("0"));
            } else if (const KindScale& k = ValueKindOf(s.kind); k.occurs && s.kind > kind::EqQ) {
                // The bar starts at 0, and a bar that does not move raises no change: the pane
                // shows its scale's text for 0 from the start ("0.5" for attack 0).
                pane->setValueText(QString::fromStdString(k.text(ClampToKind(s.kind, 0))));
            }
            pane->setTag(s.address);
            // A volume pane's hint is the last position shown; the others carry their kind.
            pane->setHint(volume ? QStringLiteral("0") : QString::number(s.kind));
            SetAccessibleName(pane, Q(s.accessible) + QStringLiteral(" value"));
            pane->setToolTip(WordToolTip(s.address));
            if (!s.unitBefore.empty()) {
                end -= UnitBeforeWidth + Gap;
                FixedCaption(Q(s.unitBefore), parent, QRect(end, y, UnitBeforeWidth, height),
                             Qt::AlignRight);
            }
            if (columns.spin > 0) {
                end -= columns.spin + Gap;
                if (!s.spin.empty()) {
                    auto* spin = new SpinButtons(Q(s.spin), Qt::Horizontal, parent);
                    spin->setGeometry(end, y + 3, columns.spin, height - 6);
                    spin->setTag(s.address);
                    spin->setRole(ControlRole::ValueSpin);
                    spin->setAccessibleBase(Q(s.accessible));
                    spin->setToolTips(WordToolTip(s.address));
                }
            }
            auto* bar = new TrackBar(Q(s.bar), s.vertical ? Qt::Vertical : Qt::Horizontal,
                                     s.maximum, parent);
            bar->setGeometry(left, y, end - Gap - left, height);
            bar->setTag(s.address);
            bar->setHint(Q(s.volumeHint));
            bar->setRole(s.role);
            SetAccessibleName(bar, Q(s.accessible));
            bar->setToolTip(WordToolTip(s.address));
            break;
        }
        case RowDesc::Type::Buttons: {
            const int count = int(row.buttons.size());
            if (count == 0) break;
            const int each = (right - left - Gap * (count - 1)) / count;
            for (int i = 0; i < count; ++i) {
                BitmapButton* button = MakeButton(row.buttons[i], parent);
                button->setGeometry(left + i * (each + Gap), y + 2, each, height - 4);
            }
            break;
        }
        case RowDesc::Type::List: {
            QStringList items;
            for (const std::string& item : row.list.items) items << Q(item);
            auto* list = new DropDownList(Q(row.list.name), items, parent);
            list->setGeometry(left, y + 2, right - left, height - 4);
            list->setTag(row.list.address);
            list->setRole(row.list.role);
            SetAccessibleName(list, Q(row.list.accessible));
            list->setToolTip(WordToolTip(row.list.address));
            break;
        }
    }
}

GroupBox* BuildGroup(const GroupDesc& desc, QWidget* parent) {
    auto* group = new GroupBox(Q(desc.name), Shown(desc.caption), parent);
    group->setGeometry(desc.x, desc.y, desc.width, desc.height);
    SetAccessibleName(group, Shown(desc.caption));
    RowColumns columns;
    columns.caption = desc.captionWidth;
    columns.pane = desc.paneWidth;
    columns.unit = desc.unitWidth;
    for (const RowDesc& row : desc.rows) {
        if (row.type != RowDesc::Type::Slider) continue;
        if (!row.slider.phase.empty()) columns.phase = PhaseWidth;
        if (!row.slider.spin.empty()) columns.spin = SpinWidth;
    }
    const int inner = desc.width - 2 * GroupMargin;
    for (size_t i = 0; i < desc.rows.size(); ++i) {
        RowColumns rowColumns = columns;
        // Rows of buttons and lists without a caption use the whole width.
        if (desc.rows[i].caption.empty() && desc.rows[i].type != RowDesc::Type::Slider)
            rowColumns.caption = 0;
        BuildRow(desc.rows[i], group, GroupMargin, GroupTitleHeight + int(i) * desc.rowHeight,
                 inner, desc.rowHeight - 1, rowColumns);
    }
    return group;
}

}  // namespace vantrel::form

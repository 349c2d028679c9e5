// Thousands of edits through the window's own handlers, far faster than the line carries
// them, against the simulated unit at line rate: when the queues have drained, the unit
// holds every word the editor holds. VANTREL_SOAK_EDITS and VANTREL_SOAK_RATE (edits per
// second) change the load; scripts/bench-soak.sh runs it at several rates.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <random>

#include "params/value_kinds.h"
#include "tests/support/find_control.h"
#include "tests/support/linked_window.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/spin_buttons.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

using testing::FindControl;

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// An audio-block word, the Sing/Disco scene among them: the soak leaves the system words
// (modes, passwords, key lock, user level) alone.
bool IsAudioControl(const QObject* control) {
    const TaggedControl* tagged = AsTagged(const_cast<QObject*>(control));
    if (!tagged || tagged->tag() == 0) return false;
    return BlockOf(tagged->address()) < AudioBlockCount;
}

class WriteSoakTest : public testing::LinkedWindowTest {};

TEST_F(WriteSoakTest, EveryEditReachesTheUnitHoweverFastItComes) {
    const int edits = EnvInt("VANTREL_SOAK_EDITS", 4000);
    const int rate = EnvInt("VANTREL_SOAK_RATE", 400);  // the line carries about 50 a second
    ShowConnectedWindow(/*paced=*/true);  // the unit at 57600 baud

    // The operable controls of every audio tab, of every kind.
    QVector<TrackBar*> sliders;
    for (TrackBar* bar : mainWindow.findChildren<TrackBar*>())
        if (IsAudioControl(bar) && bar->isEnabled()) sliders << bar;
    QVector<DropDownList*> lists;
    for (DropDownList* list : mainWindow.findChildren<DropDownList*>())
        if (IsAudioControl(list) && list->count() > 1) lists << list;
    QVector<BitmapButton*> buttons;
    for (BitmapButton* button : mainWindow.findChildren<BitmapButton*>())
        if (IsAudioControl(button)) buttons << button;
    QVector<SpinButtons*> spins;
    for (SpinButtons* spin : mainWindow.findChildren<SpinButtons*>())
        if (IsAudioControl(spin)) spins << spin;
    QVector<EditBox*> fields;
    for (EditBox* edit : mainWindow.findChildren<EditBox*>())
        if (IsAudioControl(edit) && edit->role() == ControlRole::EqField) fields << edit;
    ASSERT_FALSE(sliders.isEmpty());
    ASSERT_FALSE(lists.isEmpty());
    ASSERT_FALSE(buttons.isEmpty());
    ASSERT_FALSE(spins.isEmpty());
    ASSERT_FALSE(fields.isEmpty());

    std::mt19937 random(20261231);
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const long framesBefore = unit.Counters().framesReceived;
    QSet<int> addresses;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; n < edits; ++n) {
        switch (n % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4: {
                TrackBar* bar = sliders[pick(sliders.size())];
                bar->setValue(bar->minimum() + pick(bar->maximum() - bar->minimum() + 1));
                addresses << bar->tag();
                break;
            }
            case 5:
            case 6: {
                SpinButtons* spin = spins[pick(spins.size())];
                if (pick(2) == 0)
                    emit spin->upRightClick();
                else
                    emit spin->downLeftClick();
                addresses << spin->tag();
                break;
            }
            case 7: {
                DropDownList* list = lists[pick(lists.size())];
                const int index = pick(list->count());
                list->setCurrentIndex(index);
                emit list->activated(index);
                addresses << list->tag();
                break;
            }
            case 8: {
                BitmapButton* button = buttons[pick(buttons.size())];
                button->click();
                addresses << button->tag();
                break;
            }
            default: {
                // A typed value, as the operator leaves the field.
                EditBox* field = fields[pick(fields.size())];
                const ValueKind k = field->kind();
                const QString typed = k == kind::EqFrequency ? QString::number(20 + pick(19980))
                                      : k == kind::EqGain
                                          ? QString::number(pick(49) / 2.0 - 12.0)
                                          : QString::number(0.4 + pick(50) / 10.0);
                field->setText(typed);
                emit field->left();
                addresses << field->tag();
                break;
            }
        }
        // Let the timers and the receiver run between edits at the asked rate.
        const qint64 due = static_cast<qint64>(n + 1) * 1000 / rate;
        if (clock.elapsed() < due) QTest::qWait(static_cast<int>(due - clock.elapsed()));
    }
    const qint64 editMs = clock.elapsed();

    ASSERT_TRUE(QTest::qWaitFor([this] { return linkForm.writes.Drained(); }, 120000))
        << linkForm.writes.queuedWrites() << " waiting";
    const qint64 drainMs = clock.elapsed() - editMs;
    QTest::qWait(200);  // the last acknowledged frame is in the unit's state

    EXPECT_EQ(linkForm.vars.linkState, LinkConnected);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QLatin1Char(' ')).toStdString();
    const UnitState state = unit.Snapshot();
    int mismatches = 0;
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i)
            if (state.blocks[b][i] != static_cast<UnitWord>(model.Image(b, i))) {
                if (++mismatches <= 10)
                    ADD_FAILURE() << "block " << b << " word " << i << ": unit "
                                  << state.blocks[b][i] << ", editor " << model.Image(b, i);
            }
    const long frames = unit.Counters().framesReceived - framesBefore;
    std::printf("soak: edits %d at %d/s over %d controls, %lld ms; frames %ld; drain %lld ms; "
                "mismatches %d\n",
                edits, rate, static_cast<int>(addresses.size()), static_cast<long long>(editMs),
                frames, static_cast<long long>(drainMs), mismatches);
    EXPECT_EQ(mismatches, 0);
}

// The operator drags the three top-bar volumes, clicks the other scene and at once moves a
// Music band's gain: the band must reach the unit in the scene it was edited in.
TEST_F(WriteSoakTest, BandMovedRightAfterASceneClickLandsInThatScene) {
    ShowConnectedWindow(/*paced=*/true);
    TrackBar* volumes[] = {FindControl<TrackBar>(mainWindow, "SysMusNormalVolBar"),
                           FindControl<TrackBar>(mainWindow, "SysMicNormalVolBar"),
                           FindControl<TrackBar>(mainWindow, "SysEffNormalVolBar")};
    BitmapButton* scenes[] = {FindControl<BitmapButton>(mainWindow, "SingModeBtn"),
                              FindControl<BitmapButton>(mainWindow, "DiscoModeBtn")};
    for (auto* control : volumes) ASSERT_NE(control, nullptr);
    for (auto* control : scenes) ASSERT_NE(control, nullptr);

    std::mt19937 random(17);
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    for (int cycle = 0; cycle < 8; ++cycle) {
        for (int move = 0; move < 24; ++move) {
            TrackBar* bar = volumes[move % 3];
            bar->setValue(bar->minimum() + pick(bar->maximum() - bar->minimum() + 1));
            QTest::qWait(3);
        }
        scenes[1 - model.currentScene]->click();
        const std::string name = "MusEQGainBar" + std::to_string(1 + pick(EqBandCount(Music)));
        TrackBar* gain = FindControl<TrackBar>(mainWindow, name.c_str());
        ASSERT_NE(gain, nullptr);
        gain->setValue(gain->minimum() + pick(gain->maximum() - gain->minimum() + 1));
        QTest::qWait(200);
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return linkForm.writes.Drained(); }, 60000));
    QTest::qWait(200);

    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QLatin1Char(' ')).toStdString();
    const UnitState state = unit.Snapshot();
    int mismatches = 0;
    for (int i = 0; i < UploadWordCount(Music); ++i)
        if (state.blocks[Music][i] != static_cast<UnitWord>(model.Image(Music, i)) &&
            ++mismatches <= 10)
            ADD_FAILURE() << "Music word " << i << ": unit " << state.blocks[Music][i]
                          << ", editor " << model.Image(Music, i);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vantrel

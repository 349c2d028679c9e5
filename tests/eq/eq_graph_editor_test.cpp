#include "eq_view/eq_graph_editor.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "eq/eq_defaults.h"
#include "eq/graph_geometry.h"
#include "eq/value_to_index.h"
#include "eq_view/eq_graph.h"
#include "eq_view/eq_graph_view.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"
#include "tests/support/recording_writer.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/status_pane.h"

namespace vantrel {
namespace {

using Write = testing::RecordingWriter::Write;

class EqGraphEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.setParamWriter(&writer);
        form.show();  // EQ reset: flat peaking bands, Manual mode
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        writer.sent.clear();
    }
    Picture* marker(int i) { return form.graph().marker(i); }
    EditBox* edit(const QString& name) { return form.findChild<EditBox*>(name); }
    void openTab(int tab) { form.TabButtonClick(form.TabButtons[tab]); }

    // Presses at the marker's centre, moves by steps of (dx, dy), releases where it ends.
    void drag(Picture* m, Qt::MouseButton button, QPoint step, int steps) {
        QPoint at(m->width() / 2, m->height() / 2);
        QTest::mousePress(m, button, {}, at);
        for (int i = 0; i < steps; ++i) {
            at += step;
            QMouseEvent move(QEvent::MouseMove, QPointF(at), m->mapToGlobal(QPointF(at)),
                             Qt::NoButton, button, {});
            QApplication::sendEvent(m, &move);
        }
        QTest::mouseRelease(m, button, {}, at);
    }
    int word(int block, int band, int slot) {
        return model.Mirror(MakeAddress(block, EqWordIndex(EqBandStart(block), band, slot)));
    }

    ParameterModel model;
    testing::RecordingWriter writer{model};
    MainWindow form{model};
};

TEST_F(EqGraphEditorTest, LeftDragSetsFrequencyAndGainThroughTheBandsBoxes) {
    const QPoint start = marker(2)->pos();
    const int frequencyBefore = word(Music, 2, SlotFrequency);
    drag(marker(2), Qt::LeftButton, QPoint(8, -6), 5);  // right and up

    // The words are the table entries nearest to the marker's new centre.
    const GraphGeometry geometry(form.GraphPicture->width(), form.GraphPicture->height());
    const QPoint centre = marker(2)->pos() + QPoint(7, 7);
    EXPECT_GT(word(Music, 2, SlotFrequency), frequencyBefore);
    EXPECT_EQ(word(Music, 2, SlotFrequency),
              ValueToIndex(kind::EqFrequency, RoundHalfEven(geometry.FrequencyOfX(centre.x()))));
    EXPECT_EQ(word(Music, 2, SlotGain), ValueToIndex(kind::EqGain, geometry.GainOfY(centre.y())));
    ASSERT_FALSE(writer.sent.empty());
    for (const Write& w : writer.sent) {
        EXPECT_TRUE(w.band);
        EXPECT_EQ(BlockOf(w.address), Music);
        EXPECT_EQ(EqSlotOfAddress(w.address) >> 8, 2) << std::hex << w.address;
    }
    // The band's boxes and EQlabel show where the marker ended.
    EXPECT_EQ(edit(QStringLiteral("MusFreEdit3"))->text(),
              QString::fromLatin1(FrequencyTable[word(Music, 2, SlotFrequency)]));
    EXPECT_NE(marker(2)->pos(), start);
    form.GraphTimerTick();
    const GraphGeometry g(form.GraphPicture->width(), form.GraphPicture->height());
    EXPECT_NEAR(marker(2)->y() + 7, g.YOfGain(word(Music, 2, SlotGain) / 5.0 - 24), 1);
}

// One move event straight to a point, from the marker's centre; the writes it made.
size_t DragOnce(Picture* m, QPoint by, testing::RecordingWriter& writer) {
    QPoint at(m->width() / 2, m->height() / 2);
    QTest::mousePress(m, Qt::LeftButton, {}, at);
    writer.sent.clear();
    at += by;
    QMouseEvent move(QEvent::MouseMove, QPointF(at), m->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(m, &move);
    const size_t written = writer.sent.size();
    QTest::mouseRelease(m, Qt::LeftButton, {}, at);
    return written;
}

TEST_F(EqGraphEditorTest, MarkersStopAt19Point5HzAndAtTheTopAndBottomEdges) {
    ASSERT_EQ(form.GraphPicture->width(), 1078);  // the design size
    const GraphGeometry g(form.GraphPicture->width(), form.GraphPicture->height());
    // The pair "last written" starts at (0, 0); a first drag elsewhere sets it.
    DragOnce(marker(3), QPoint(10, 10), writer);
    const struct {
        QPoint by;
        int x;  // the centre where the marker stops
        int frequency;
        int gain;
    } cases[] = {
        {QPoint(-2000, -2000), 92, 0, 180},  // far left, above: 19.7 Hz, +12 dB
        {QPoint(0, 2000), 92, 0, 0},         // below: -24 dB
        {QPoint(4000, -2000), RoundHalfEven(g.XOfFrequency(20600)), 361, 180},  // 20600 Hz
    };
    for (const auto& c : cases) {
        Picture* m = marker(3);
        EXPECT_EQ(DragOnce(m, c.by, writer), 1u) << c.by.x() << "," << c.by.y();
        EXPECT_EQ(m->x() + m->width() / 2, c.x) << c.by.x() << "," << c.by.y();
        EXPECT_EQ(m->y() + m->height() / 2, c.gain == 0 ? form.GraphPicture->height() : 0)
            << c.by.y();
        EXPECT_EQ(word(Music, 3, SlotFrequency), c.frequency) << c.by.x();
        EXPECT_EQ(word(Music, 3, SlotGain), c.gain) << c.by.y();
    }
}

// The pair last written is shared by all bands and starts at (0, 0): a step that gives the
// same pair writes nothing, even for another band.
TEST_F(EqGraphEditorTest, SamePairAsTheLastWrittenWritesNothing) {
    const int frequency = word(Music, 1, SlotFrequency);
    const int gain = word(Music, 1, SlotGain);
    EXPECT_EQ(DragOnce(marker(1), QPoint(-2000, 2000), writer), 0u);  // (0, 0) as at start
    EXPECT_EQ(word(Music, 1, SlotFrequency), frequency);
    EXPECT_EQ(word(Music, 1, SlotGain), gain);
    EXPECT_EQ(DragOnce(marker(0), QPoint(-2000, -2000), writer), 1u);  // (0, 180): the gain
    EXPECT_EQ(word(Music, 0, SlotGain), 180);
    EXPECT_EQ(DragOnce(marker(2), QPoint(-2000, -2000), writer), 0u);  // (0, 180) again
    EXPECT_EQ(DragOnce(marker(2), QPoint(-2000, 2000), writer), 1u);   // (0, 0)
    EXPECT_EQ(word(Music, 2, SlotGain), 0);
}

// In Auto the outputs' pass filters stay where they are; MIC's and Effect's still move.
TEST_F(EqGraphEditorTest, AutoModeHoldsTheOutputsPassFilters) {
    model.SetImage(Music, 0, 0);
    form.windowRefresh().RefreshFromMirror(AllBlocks);
    const struct {
        int tab;
        int marker;
        bool moves;
    } cases[] = {
        {1, HighPassMarker, true},  {2, HighPassMarker, true},  {3, HighPassMarker, false},
        {4, HighPassMarker, false}, {5, HighPassMarker, false}, {5, LowPassMarker, false},
        {6, HighPassMarker, false},
    };
    for (const auto& c : cases) {
        openTab(c.tab);
        writer.sent.clear();
        const QPoint start = marker(c.marker)->pos();
        drag(marker(c.marker), Qt::LeftButton, QPoint(6, 0), 8);
        EXPECT_EQ(!writer.sent.empty(), c.moves) << c.tab << " " << c.marker;
        EXPECT_EQ(marker(c.marker)->pos() != start, c.moves) << c.tab << " " << c.marker;
    }
}

TEST_F(EqGraphEditorTest, SubLowPassStopsAt309Hz) {
    openTab(5);
    Picture* lpf = marker(LowPassMarker);
    drag(lpf, Qt::LeftButton, QPoint(40, 0), 40);  // far to the right
    const GraphGeometry g(form.GraphPicture->width(), form.GraphPicture->height());
    const int half = lpf->height() / 2;  // whole pixels, as the editor places markers
    EXPECT_EQ(lpf->x(), RoundHalfEven(g.XOfFrequency(309) - half));
    EXPECT_EQ(model.Mirror(0x0610), 143);  // 309.0 Hz
}

TEST_F(EqGraphEditorTest, MusicInAutoModeIgnoresTheDrag) {
    model.SetImage(Music, 0, 0);
    form.windowRefresh().RefreshFromMirror(AllBlocks);
    writer.sent.clear();
    const QPoint start = marker(1)->pos();
    drag(marker(1), Qt::LeftButton, QPoint(5, -5), 4);
    EXPECT_TRUE(writer.sent.empty());
    EXPECT_EQ(marker(1)->pos(), start);
}

TEST_F(EqGraphEditorTest, RightDragStepsTheQOncePerMove) {
    const int before = word(Music, 0, SlotPeakQ);
    drag(marker(0), Qt::RightButton, QPoint(2, 0), 3);
    EXPECT_EQ(word(Music, 0, SlotPeakQ), before + 3);
    drag(marker(0), Qt::RightButton, QPoint(-2, 0), 1);
    EXPECT_EQ(word(Music, 0, SlotPeakQ), before + 2);
}

// The marker keeps the mouse while the button is held, so it reports the moves over the
// picture too; there a step takes 3 pixels.
TEST_F(EqGraphEditorTest, RightDragOverThePictureStepsTheQOncePerThreePixels) {
    Picture* m = marker(0);
    const int before = word(Music, 0, SlotPeakQ);
    QPoint at(m->width() / 2, m->height() / 2);
    QTest::mousePress(m, Qt::RightButton, {}, at);
    auto moveTo = [&](QPoint to) {
        at = to;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), m->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::RightButton, {});
        QApplication::sendEvent(m, &move);
    };
    const QPoint off(m->width() + 10, m->height() / 2);  // right of the marker, on the picture
    const struct {
        int dx;     // from the point before
        int steps;  // Q steps expected so far
    } cases[] = {
        {0, 1},                    // off the marker, 10 pixels or more from the press: one step
        {1, 1},  {1, 1},  {1, 2},  // the third pixel steps
        {2, 2},  {2, 3},           // 4 pixels: one step, never two
        {-2, 3}, {-1, 2},          // back to the left
    };
    moveTo(off);
    int x = off.x();
    for (const auto& c : cases) {
        x += c.dx;
        if (c.dx != 0) moveTo(QPoint(x, off.y()));
        EXPECT_EQ(word(Music, 0, SlotPeakQ), before + c.steps) << "at x " << x;
    }
    // Over the marker again: one step per move, down then up.
    moveTo(QPoint(m->width() / 2, m->height() / 2));
    EXPECT_EQ(word(Music, 0, SlotPeakQ), before + 1);
    moveTo(QPoint(m->width() / 2 + 1, m->height() / 2));
    EXPECT_EQ(word(Music, 0, SlotPeakQ), before + 2);
    // Released over the picture: the band's gain is selected again.
    moveTo(off);
    EXPECT_EQ(word(Music, 0, SlotPeakQ), before + 3);
    QTest::mouseRelease(m, Qt::RightButton, {}, off);
    EXPECT_FALSE(form.graphEditor().qMode());
    EXPECT_FALSE(form.graphEditor().dragging());
    EXPECT_EQ(form.eqFocus().focusedEqField.data(), edit(QStringLiteral("MusGainEdit1")));
}

TEST_F(EqGraphEditorTest, HighPassMovesSidewaysOnlyAndStopsAtItsTop) {
    openTab(1);  // MIC
    Picture* hpf = marker(HighPassMarker);
    const int top = hpf->y();
    drag(hpf, Qt::LeftButton, QPoint(20, -10), 30);  // far to the right, and up
    EXPECT_EQ(hpf->y(), top);
    auto* pane = form.findChild<StatusPane*>(QStringLiteral("MicHPFrePane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(model.Mirror(MakeAddress(MicA, 0)), 143);  // pinned at 309 Hz
    EXPECT_FALSE(writer.sent.empty());
    for (const Write& w : writer.sent) EXPECT_EQ(w.address, MakeAddress(MicA, 0));
}

TEST_F(EqGraphEditorTest, BandNumberSelectsTheBandsFrequency) {
    auto* label = form.bindings().EqPointLabels[0][4];
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(form.eqFocus().focusedEqField.data(), edit(QStringLiteral("MusFreEdit5")));
    form.GraphTimerTick();
    EXPECT_TRUE(form.graph().EQlabel()->text().endsWith(
        QString::fromLatin1(FrequencyTable[word(Music, 4, SlotFrequency)]) + "0Hz"));
    EXPECT_TRUE(writer.sent.empty());
}

TEST_F(EqGraphEditorTest, EachTabsPassFilterDragWritesOnlyThatFiltersWord) {
    const struct {
        int tab;
        int marker;
        ParamAddress word;
    } cases[] = {
        {2, HighPassMarker, 0x0304}, {2, LowPassMarker, 0x0305},  {3, HighPassMarker, 0x0510},
        {4, HighPassMarker, 0x0710}, {5, HighPassMarker, 0x060A}, {5, LowPassMarker, 0x0610},
        {6, HighPassMarker, 0x0810},
    };
    for (const auto& c : cases) {
        openTab(1);  // the MIC tab first: its filter must stay as it is
        openTab(c.tab);
        writer.sent.clear();
        drag(marker(c.marker), Qt::LeftButton, QPoint(6, 0), 8);
        ASSERT_FALSE(writer.sent.empty()) << c.tab << " " << c.marker;
        for (const Write& w : writer.sent) EXPECT_EQ(w.address, c.word) << c.tab << " " << c.marker;
    }
}

TEST_F(EqGraphEditorTest, EffectLowPassStopsAt500HzAndSwitchesOffAtTheRightEdge) {
    openTab(2);
    Picture* lpf = marker(LowPassMarker);
    drag(lpf, Qt::LeftButton, QPoint(-40, 0), 30);
    EXPECT_EQ(model.Mirror(0x0305), 0);  // 500.0 Hz
    drag(lpf, Qt::LeftButton, QPoint(40, 0), 30);
    EXPECT_EQ(model.Mirror(0x0305), 194);  // "Off"
}

TEST_F(EqGraphEditorTest, HighPassDragAgreesWithItsPaneAfterTheRedraw) {
    openTab(3);  // Main output
    Picture* hpf = marker(HighPassMarker);
    drag(hpf, Qt::LeftButton, QPoint(5, 0), 10);  // well below its top
    const QPoint dropped = hpf->pos();
    form.GraphTimerTick();
    form.graph().DrawEqCurve(WholeGroup, Main);
    EXPECT_NEAR(hpf->x(), dropped.x(), 1);
    const int word = model.Mirror(0x0510);
    ASSERT_GT(word, 0);
    auto* pane = qobject_cast<StatusPane*>(form.bindings().ControlAt(Plane::ValuePane, 0x0510));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), QString::fromLatin1(FrequencyTable[word - 1]) + "Hz");
}

TEST_F(EqGraphEditorTest, QDragShowsEachStepWhileTheButtonIsHeld) {
    Picture* m = marker(0);
    QPoint at(m->width() / 2, m->height() / 2);
    QTest::mousePress(m, Qt::RightButton, {}, at);
    for (int i = 0; i < 4; ++i) {
        at += QPoint(2, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), m->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::RightButton, {});
        QApplication::sendEvent(m, &move);
    }
    const int q = word(Music, 0, SlotPeakQ);
    EXPECT_TRUE(form.graph().EQlabel()->text().contains(QStringLiteral("Q:") +
                                                        QString::fromLatin1(QTable[q])))
        << form.graph().EQlabel()->text().toStdString();
    QTest::mouseRelease(m, Qt::RightButton, {}, at);
}

TEST_F(EqGraphEditorTest, DiagonalStepIsOneBandWrite) {
    Picture* m = marker(3);
    QPoint at(m->width() / 2, m->height() / 2);
    QTest::mousePress(m, Qt::LeftButton, {}, at);
    writer.sent.clear();
    at += QPoint(10, -10);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), m->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(m, &move);
    EXPECT_EQ(writer.sent.size(), 1u);
    QTest::mouseRelease(m, Qt::LeftButton, {}, at);
}

}  // namespace
}  // namespace vantrel

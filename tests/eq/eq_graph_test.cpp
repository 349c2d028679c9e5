#include "eq/eq_graph.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include "app/tform1.h"
#include "eq/eq_graph_view.h"
#include "eq/graph_geometry.h"
#include "params/block_table.h"
#include "params/parameter_model.h"
#include "params/value_tables.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"

namespace vantrel {
namespace {

// The graph at its design size: a 1078 x 297 picture filling its panel.
class EqGraphTest : public ::testing::Test {
  protected:
    EqGraphTest() {
        panel.resize(1078, 297);
        picture->setGeometry(0, 0, 1078, 297);
        picture->DrawGrid(nullptr);
        panel.show();
    }
    void setBand(int group, int band, int type, int frequency, int gain, int q) {
        const int t = EqWordIndex(EqBandStart(group), band, SlotType);
        model.SetMirror(MakeAddress(group, t), type);
        model.SetMirror(MakeAddress(group, t + SlotFrequency), frequency);
        model.SetMirror(MakeAddress(group, t + SlotGain), gain);
        model.SetMirror(MakeAddress(group, t + SlotPeakQ), q);
        model.SetMirror(MakeAddress(group, t + SlotShelfQ), q);
    }
    bool shown(int marker) { return graph.marker(marker)->isVisibleTo(&panel); }

    ParameterModel model;
    QWidget panel;
    EqGraphPicture* picture = new EqGraphPicture(&panel);
    EqGraph graph{picture, &panel, model};
};

TEST_F(EqGraphTest, MarkersShowTheGroupsBandsAndPassFilters) {
    const struct {
        int group;
        int bands;
        bool highPass, lowPass;
    } cases[] = {{Music, 7, false, false}, {MicA, 15, true, false}, {Echo, 3, true, true},
                 {Main, 5, true, false},   {Sub, 3, true, true},    {Center, 5, true, false},
                 {Sur, 5, true, false}};
    for (const auto& c : cases) {
        graph.DrawEqCurve(WholeGroup, c.group);
        for (int i = 0; i < HighPassMarker; ++i) EXPECT_EQ(shown(i), i < c.bands) << c.group;
        EXPECT_EQ(shown(HighPassMarker), c.highPass) << c.group;
        EXPECT_EQ(shown(LowPassMarker), c.lowPass) << c.group;
    }
}

TEST_F(EqGraphTest, BandAtOneKilohertzAndZeroDbSitsWhereTheGridSaysAndTheLabelGoesBelow) {
    setBand(Main, 0, 0, FrequencyIndex1kHz, 120, QIndexOne);
    graph.DrawEqCurve(WholeGroup, Main);
    graph.DrawEqCurve(0, Main);
    EXPECT_EQ(graph.marker(0)->pos(), QPoint(631, 92));
    QLabel* label = graph.EQlabel();
    EXPECT_EQ(label->text(), QStringLiteral("0.0dB\nQ:1.00\n1000.00Hz"));
    EXPECT_EQ(label->y(), 92 + 14);

    setBand(Main, 0, 0, FrequencyIndex1kHz, 119, QIndexOne);  // -0.2 dB
    graph.DrawEqCurve(0, Main);
    EXPECT_EQ(label->y(), graph.marker(0)->y() - label->height() - 1);

    // A whole redraw after a download keeps the label on its band, with the new values.
    setBand(Main, 0, 0, FrequencyIndex1kHz, 130, QIndexOne);
    graph.DrawEqCurve(WholeGroup, Main);
    EXPECT_EQ(label->text(), QStringLiteral("2.0dB\nQ:1.00\n1000.00Hz"));
}

TEST_F(EqGraphTest, HighPassThatIsOffIsFlatAndReadsOff) {
    graph.DrawEqCurve(WholeGroup, MicA);  // every MIC word 0: flat bands, high-pass off
    graph.DrawEqCurve(HighPassMarker, MicA);
    EXPECT_EQ(graph.EQlabel()->text(), QStringLiteral("OFF"));
    for (float db : graph.bandSet()[HighPassMarker].curve) ASSERT_FLOAT_EQ(db, 0.0f);
}

TEST_F(EqGraphTest, CurveSpansThePictureAndFollowsTheBands) {
    for (int b = 0; b < 7; ++b) setBand(Music, b, 0, FrequencyIndex1kHz, 120, QIndexOne);
    setBand(Music, 3, 0, FrequencyIndex1kHz, 180, QIndexOne);  // +12 dB at 1 kHz
    graph.DrawEqCurve(WholeGroup, Music);
    const QPolygonF& curve = picture->curve();
    ASSERT_EQ(curve.size(), EqModelWidth + 1);
    EXPECT_EQ(curve.first().x(), 0);
    EXPECT_EQ(curve.last().x(), 1078);
    // The peak reaches the top line at the band's column; the ends stay near 0 dB.
    double top = 297;
    for (const QPointF& p : curve) top = std::min(top, p.y());
    EXPECT_NEAR(top, 0, 2);
    EXPECT_NEAR(curve.first().y(), 98, 3);
}

TEST_F(EqGraphTest, NothingIsDrawnDuringARefreshOrForAGroupWithoutEq) {
    model.refreshInProgress = true;
    graph.DrawEqCurve(WholeGroup, Music);
    EXPECT_TRUE(picture->curve().isEmpty());
    model.refreshInProgress = false;
    graph.DrawEqCurve(WholeGroup, Reverb);
    graph.DrawEqCurve(WholeGroup, System);
    graph.DrawEqCurve(21, Music);
    EXPECT_TRUE(picture->curve().isEmpty());
}

TEST_F(EqGraphTest, CurveColourMarksGroupBAndTheOutputs) {
    graph.ChooseCurveColour(false, Music);
    EXPECT_EQ(graph.curveColour(), QColor(0, 204, 255));
    graph.ChooseCurveColour(false, Main);
    EXPECT_EQ(graph.curveColour(), QColor(153, 255, 255));
    graph.ChooseCurveColour(true, MicA);
    EXPECT_EQ(graph.curveColour(), QColor(255, 102, 0));
}

TEST(EqGraphWindowTest, TypedGainMovesTheBandOnTheNextTick) {
    ParameterModel model;
    TForm1 form(model);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* gain = form.findChild<EditBox*>(QStringLiteral("MusGainEdit1"));
    QTest::mouseClick(gain, Qt::LeftButton);
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("6"));
    QTest::keyClick(gain, Qt::Key_Return);
    form.Timer1Timer();
    const GraphGeometry g(form.Image1->width(), form.Image1->height());
    EXPECT_EQ(form.graph().marker(0)->y(), RoundHalfEven(g.YOfGain(6) - 7));
    EXPECT_TRUE(form.graph().EQlabel()->text().startsWith(QStringLiteral("6.0dB")));
}

// Catches the areas that the picture is asked to repaint.
class PaintAreas : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            areas.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
        return false;
    }
    std::vector<QRect> areas;
};

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST_F(EqGraphTest, PartialRepaintsShowWhatAFullRepaintShows) {
    // A band swept in steps, as a drag does; after each step only what changed is
    // repainted into the window, which must then hold the picture a full repaint draws.
    const struct {
        const char* what;
        int group, band, type, q;
        int frequencyFrom, frequencyTo, gainFrom, gainTo;
    } cases[] = {
        {"narrow peak across the middle", Music, 3, 0, QCount - 20, 150, 230, 150, 20},
        {"wide peak at the top edge", Music, 2, 0, 0, 120, 200, 175, 180},
        {"low shelf at the left edge", Music, 0, 1, QIndexOne, 0, 60, 60, 170},
        {"high shelf at the right edge", Main, 4, 2, QIndexOne, 361, 300, 100, 0},
    };
    PaintAreas paints;
    picture->installEventFilter(&paints);
    for (const auto& c : cases) {
        for (int b = 0; b < 7; ++b) setBand(Music, b, 0, 60 + 30 * b, 90 + 10 * b, QIndexOne);
        for (int b = 0; b < 5; ++b) setBand(Main, b, 0, 80 + 40 * b, 130 - 10 * b, QIndexOne);
        setBand(c.group, c.band, c.type, c.frequencyFrom, c.gainFrom, c.q);
        graph.DrawEqCurve(WholeGroup, c.group);
        QApplication::processEvents();
        paints.areas.clear();
        constexpr int Steps = 12;
        for (int i = 1; i <= Steps; ++i) {
            setBand(c.group, c.band, c.type,
                    c.frequencyFrom + (c.frequencyTo - c.frequencyFrom) * i / Steps,
                    c.gainFrom + (c.gainTo - c.gainFrom) * i / Steps, c.q);
            graph.DrawEqCurve(c.band, c.group);
            QApplication::processEvents();
        }
        ASSERT_FALSE(paints.areas.empty()) << c.what;
        EXPECT_TRUE(std::any_of(paints.areas.begin(), paints.areas.end(),
                                [&](const QRect& r) { return r != picture->rect(); }))
            << c.what << ": every repaint was whole";

        const QImage shown = Rgb(panel.screen()->grabWindow(panel.winId()).toImage());
        const QImage full = Rgb(panel.grab().toImage());
        ASSERT_EQ(shown.size(), full.size()) << c.what;
        int differing = 0;
        QPoint firstDifference;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (shown.pixel(x, y) != full.pixel(x, y) && differing++ == 0)
                    firstDifference = QPoint(x, y);
        EXPECT_EQ(differing, 0) << c.what << ": first at " << firstDifference.x() << ","
                                << firstDifference.y();
    }
}

}  // namespace
}  // namespace vantrel

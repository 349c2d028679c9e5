#include "eq_view/eq_graph.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "app/main_window.h"
#include "eq/graph_geometry.h"
#include "eq_view/eq_graph_view.h"
#include "params/block_table.h"
#include "params/parameter_model.h"
#include "params/value_tables.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/track_bar.h"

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

TEST_F(EqGraphTest, EveryShownMarkerCarriesItsPictureWithItsLettering) {
    // The Music group first, as at the start, then groups that bring the upper bands and
    // the pass filters, then Music again.
    for (const int group : {Music, MicA, Echo, Sub, Music}) {
        graph.DrawEqCurve(WholeGroup, group);
        for (int i = 0; i < EqBandSetSize; ++i) {
            if (!shown(i)) continue;
            const Picture* marker = graph.marker(i);
            const QImage picture = marker->pixmap().toImage();
            ASSERT_FALSE(picture.isNull()) << "marker " << i << " in group " << group;
            EXPECT_EQ(picture.size(), marker->size()) << i;
            // White lettering: neither the yellow ring nor the dark blue face is this blue.
            int lettering = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    lettering += picture.pixelColor(x, y).blue() > 160;
            EXPECT_GT(lettering, 0) << "marker " << i << " in group " << group;
        }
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

// The lowest MIC band sits beside the high-pass marker: its readout must not lie under the
// "H" (nor under any other marker), and it stays inside the picture.
TEST_F(EqGraphTest, ReadoutOfABandKeepsClearOfTheOtherMarkers) {
    const struct {
        int group, band, frequency, gain;
    } cases[] = {
        {MicA, 0, 5, 120},    // 21.7 Hz, 0 dB: the default, beside the high-pass that is off
        {MicA, 0, 5, 119},    // just below 0 dB: the label goes above
        {MicA, 0, 0, 180},    // 19.7 Hz at the top of the picture
        {Echo, 2, 361, 120},  // the highest band beside the low-pass at 20.6 kHz
    };
    for (const auto& c : cases) {
        for (int b = 0; b < EqBandCount(c.group); ++b) setBand(c.group, b, 0, 40 + 20 * b, 120, 4);
        setBand(c.group, c.band, 0, c.frequency, c.gain, 4);  // Q 0.50
        graph.DrawEqCurve(WholeGroup, c.group);
        graph.DrawEqCurve(c.band, c.group);
        const QLabel* label = graph.EQlabel();
        ASSERT_TRUE(label->text().contains(QStringLiteral("Q:0.50")));
        const QRect readout = label->geometry();
        for (int m = 0; m < EqBandSetSize; ++m) {
            const Picture* marker = graph.marker(m);
            if (marker->isHidden()) continue;
            EXPECT_FALSE(readout.intersects(marker->geometry()))
                << "group " << c.group << " band " << c.band << " under marker " << m;
        }
        EXPECT_GE(readout.left(), 0) << c.group;
        EXPECT_LE(readout.right(), picture->width() - 1) << c.group;
    }
}

TEST_F(EqGraphTest, HighPassThatIsOffIsFlatAndReadsOff) {
    graph.DrawEqCurve(WholeGroup, MicA);  // every MIC word 0: flat bands, high-pass off
    graph.DrawEqCurve(HighPassMarker, MicA);
    EXPECT_EQ(graph.EQlabel()->text(), QStringLiteral("OFF"));
    for (float db : graph.bandSet()[HighPassMarker].curve) ASSERT_FLOAT_EQ(db, 0.0f);
}

// The readout is sized from one layout of its text: it must come out as the label's own
// size hint would make it, for every value a band can show and for "OFF".
TEST_F(EqGraphTest, ReadoutIsAsLargeAsItsText) {
    const QLabel* label = graph.EQlabel();
    auto expectFits = [&](int band, int group) {
        graph.DrawEqCurve(band, group);
        ASSERT_EQ(label->size(), label->sizeHint()) << label->text().toStdString();
    };
    graph.DrawEqCurve(WholeGroup, MicA);  // every MIC word 0: the high-pass reads "OFF"
    expectFits(HighPassMarker, MicA);
    ASSERT_EQ(label->text(), QStringLiteral("OFF"));
    graph.DrawEqCurve(WholeGroup, Music);
    for (int f = 0; f <= 361; ++f) {
        setBand(Music, 0, 0, f, 120, QIndexOne);
        expectFits(0, Music);
    }
    for (int g = 0; g <= 180; ++g) {
        setBand(Music, 1, 1, FrequencyIndex1kHz, g, QIndexOne);
        expectFits(1, Music);
    }
    for (int q = 0; q < QCount; ++q) {
        setBand(Music, 2, 0, 361, 0, q);
        expectFits(2, Music);
    }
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
    MainWindow form(model);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* gain = form.findChild<EditBox*>(QStringLiteral("MusGainEdit1"));
    QTest::mouseClick(gain, Qt::LeftButton);
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("6"));
    QTest::keyClick(gain, Qt::Key_Return);
    form.GraphTimerTick();
    const GraphGeometry g(form.GraphPicture->width(), form.GraphPicture->height());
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

// The grid and the axis labels of the window at its design size, worked out here from the
// design's formulas: x = (log10 f - 1) / 3.380211241711606 * W, y = (12 - dB) / 36 * (H - 1).
TEST(EqGraphWindowTest, GridLinesAndAxisLabelsSitWhereTheDesignPutsThem) {
    ParameterModel model;
    MainWindow form(model);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage grid = form.GraphPicture->background().toImage();
    const int W = grid.width();
    const int H = grid.height();
    ASSERT_EQ(W, 1078);
    ASSERT_EQ(H, 295);
    auto x = [W](double hz) {
        return int(std::nearbyint((std::log10(hz) - 1) / 3.380211241711606 * W));
    };
    auto y = [H](double db) { return int(std::nearbyint((12 - db) / 36 * (H - 1))); };
    const QColor bright(0, 200, 0), middle(0, 103, 51), dark(0, 18, 9);
    auto at = [&grid](int px, int py) { return QColor(grid.pixel(px, py)); };

    const int between = x(25);  // between the 20 Hz and 30 Hz lines
    for (int db = -24; db <= 12; ++db) {
        const QColor expected = db % 3 != 0                          ? dark
                                : (db == -24 || db == 0 || db == 12) ? bright
                                                                     : middle;
        EXPECT_EQ(at(between, y(db)), expected) << db << " dB";
    }
    const int row = y(-0.5);  // between the 0 dB and -1 dB lines
    for (double hz : {100.0, 1000.0, 10000.0}) EXPECT_EQ(at(x(hz), row), bright) << hz;
    for (double hz : {20.0,   30.0,   40.0,   50.0,   60.0,   70.0,   80.0,   90.0,   200.0,
                      300.0,  400.0,  500.0,  600.0,  700.0,  800.0,  900.0,  2000.0, 3000.0,
                      4000.0, 5000.0, 6000.0, 7000.0, 8000.0, 9000.0, 20000.0})
        EXPECT_EQ(at(x(hz), row), middle) << hz;
    EXPECT_EQ(at(0, row), bright);
    EXPECT_EQ(at(W - 1, row), bright);
    EXPECT_EQ(at(between, row), QColor(Qt::black));
    EXPECT_EQ(at(x(150), y(4.5)), QColor(Qt::black));

    // Labels: children of GraphPanel, around GraphFrame at (40, 13).
    const QPoint panel = form.GraphFrame->pos();
    ASSERT_EQ(panel, QPoint(40, 13));
    for (int n = 0; n < 7; ++n) {
        const QLabel* label = form.GraphPicture->gainLabels()[n];
        EXPECT_EQ(label->objectName(), QStringLiteral("EQLabelY%1").arg(n));
        EXPECT_EQ(label->parentWidget(), form.GraphPanel);
        EXPECT_EQ(label->text(), QStringLiteral("%1dB").arg(n * 6 - 24));
        EXPECT_EQ(label->geometry(), QRect(panel.x() - 34, y(n * 6 - 24) + panel.y() - 6, 32, 13))
            << n;
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    }
    const struct {
        double hz;
        const char* text;
    } marks[] = {{20, "20Hz"},     {50, "50Hz"},    {100, "100Hz"}, {200, "200Hz"},
                 {500, "500Hz"},   {1000, "1KHz"},  {2000, "2KHz"}, {5000, "5KHz"},
                 {10000, "10KHz"}, {20000, "20KHz"}};
    for (int n = 0; n < 10; ++n) {
        const QLabel* label = form.GraphPicture->frequencyLabels()[n];
        EXPECT_EQ(label->objectName(), QStringLiteral("EQLabelX%1").arg(n + 11));
        EXPECT_EQ(label->text(), QString::fromLatin1(marks[n].text));
        EXPECT_EQ(label->geometry(), QRect(x(marks[n].hz) + panel.x() - 18, panel.y() + H, 36, 13))
            << marks[n].text;
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }
}

// Each pass-filter kind (6, 7, 13, 19) records the last edit, so the window's tick redraws.
TEST(EqGraphWindowTest, PassFilterSlidersRedrawTheCurveOnTheNextTick) {
    ParameterModel model;
    MainWindow form(model);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // SUB's high-pass on, of a type whose Q the user sets.
    form.TabButtonClick(form.TabButtons[5]);
    auto* type = form.findChild<DropDownList*>(QStringLiteral("SubMusHPType"));
    type->setCurrentIndex(4);
    emit type->activated(4);
    form.findChild<TrackBar*>(QStringLiteral("SubMusHPFreBar"))->setValue(80);
    form.GraphTimerTick();
    const struct {
        int tab;
        const char* bar;
        int value;
    } cases[] = {
        {3, "MainMusHPFreBar", 60},   // kind 6
        {2, "EchoLPFreBar", 20},      // kind 7
        {2, "EchoHPFreBar", 120},     // kind 13
        {5, "SubMusHPuserQBar", 20},  // kind 19
    };
    for (const auto& c : cases) {
        form.TabButtonClick(form.TabButtons[c.tab]);
        form.GraphTimerTick();
        const QPolygonF before = form.GraphPicture->curve();
        auto* bar = form.findChild<TrackBar*>(QString::fromLatin1(c.bar));
        ASSERT_TRUE(bar) << c.bar;
        bar->setValue(c.value);
        form.GraphTimerTick();
        EXPECT_NE(form.GraphPicture->curve(), before) << c.bar;
        EXPECT_EQ(form.eqFocus().lastAddress, bar->tag()) << c.bar;
    }
}

}  // namespace
}  // namespace vantrel

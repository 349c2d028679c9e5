/*
 * Drives a real main window and checks what the edit history records, takes back and sends. Edits
 * go from the window's controls through the history's writer to a recording writer, whose list of
 * sent words the tests compare. Undo and redo take the same way out and then signal the window,
 * which redraws from the model's mirror. A test therefore lets pending events run after a gesture
 * before it counts steps, and empties the sent list just before an undo so that only the undo's
 * own words are in it.
 */
#include "app/edit_history.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/main_window.h"
#include "eq/eq_defaults.h"
#include "params/block_table.h"
#include "params/format_float.h"
#include "tests/support/find_control.h"
#include "tests/support/recording_writer.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

using Write = testing::RecordingWriter::Write;

constexpr ParamAddress MainMusicLevel = 0x0500;  // scene-doubled
constexpr ParamAddress MusicBand1Gain = 0x0006;

class EditHistoryTest : public ::testing::Test {
  protected:
    // The history gets its target before the window gets the history's writer, so no write from
    // the window can arrive without a place to go.
    void SetUp() override {
        history.setTarget(&writer);
        form.setParamWriter(&history.writer());
        // A restored step can touch words of more than one block, so the window redraws all of
        // them; without this the controls would go on showing the undone values.
        QObject::connect(&history, &EditHistory::restored, &form,
                         [this] { form.windowRefresh().RefreshFromMirror(AllBlocks); });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Whatever was recorded or sent while the window was set up and shown is dropped, so each
        // test counts from zero.
        history.Clear();
        writer.sent.clear();
    }
    template <typename T = QWidget>
    T* control(const char* name) {
        return testing::FindControl<T>(form, name);
    }
    // Null when no control is bound to the address or the bound control is not a slider.
    TrackBar* bar(ParamAddress a) {
        return qobject_cast<TrackBar*>(form.bindings().ControlAt(Plane::Primary, a));
    }
    void idle() { QCoreApplication::processEvents(); }
    void openTab(int tab) { QTest::mouseClick(form.TabButtons[tab], Qt::LeftButton); }
    // Selecting the whole text first makes the typed keys replace the old value, and Return
    // commits it.
    void typeInto(EditBox* edit, const char* text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        idle();
    }
    // Reads a stored word by its place in the block, whichever scene or MIC group is on show. The
    // mirror gives only the words on show.
    int image(int block, int index) const { return model.Image(block, index); }

    ParameterModel model;
    testing::RecordingWriter writer{model};
    MainWindow form{model};
    EditHistory history{model};
};

TEST_F(EditHistoryTest, OneDragIsOneStepAndUndoSendsTheOldWord) {
    openTab(3);
    TrackBar* level = bar(MainMusicLevel);
    ASSERT_NE(level, nullptr);
    const int start = level->value();
    QTest::mousePress(level, Qt::LeftButton, {}, QPoint(2, level->height() / 2));
    // The events run between the moves while the button stays down, which must not split the drag
    // into several steps.
    for (int v : {start + 10, start + 20, start + 30}) {
        level->setValue(v);
        idle();
    }
    QTest::mouseRelease(level, Qt::LeftButton, {}, QPoint(2, level->height() / 2));
    idle();
    ASSERT_EQ(history.stack().count(), 1);

    writer.sent.clear();
    history.stack().undo();
    EXPECT_EQ(model.Mirror(MainMusicLevel), start);
    EXPECT_EQ(level->value(), start);
    // One write takes back all three moves: the values passed on the way, start + 10 and start +
    // 20, are not sent again.
    EXPECT_EQ(writer.sent, (std::vector<Write>{{MainMusicLevel, start, false}}));
    history.stack().redo();
    EXPECT_EQ(model.Mirror(MainMusicLevel), start + 30);
    EXPECT_EQ(level->value(), start + 30);

    // The next drag of the same slider is a step of its own.
    QTest::mousePress(level, Qt::LeftButton, {}, QPoint(2, level->height() / 2));
    level->setValue(start + 40);
    idle();
    QTest::mouseRelease(level, Qt::LeftButton, {}, QPoint(2, level->height() / 2));
    idle();
    EXPECT_EQ(history.stack().count(), 2);
}

TEST_F(EditHistoryTest, TypedValuesAndTheEqResetAreOneStepEach) {
    auto* gain = control<EditBox>("MusGainEdit1");
    typeInto(gain, "-6");
    // Gains are stored in fifths of a dB counted from -24 dB, so -6 dB is (-6 + 24) * 5 = 90.
    EXPECT_EQ(model.Mirror(MusicBand1Gain), 90);
    typeInto(control<EditBox>("MusFreEdit2"), "1000");
    EXPECT_EQ(history.stack().count(), 2);

    form.windowRefresh().EQResetBtnClick();
    idle();
    ASSERT_EQ(history.stack().count(), 3);
    EXPECT_EQ(model.Mirror(MusicBand1Gain), eqdefault::Gain);

    // Undoing the reset puts back every word it moved, band by band on the line.
    writer.sent.clear();
    history.stack().undo();
    EXPECT_EQ(model.Mirror(MusicBand1Gain), 90);
    // Bands take five words each from index 4, type first and frequency next. Band 2 thus starts
    // at 9, and its frequency is word 10, where the typed 1000 Hz is stored as 204.
    EXPECT_EQ(model.Mirror(0x000A), 204);
    EXPECT_EQ(gain->text(), "-6.0");
    EXPECT_FALSE(writer.sent.empty());
    for (const Write& w : writer.sent) EXPECT_TRUE(w.band);
    // The two steps left are the typed frequency and, below it, the typed gain.
    history.stack().undo();
    history.stack().undo();
    EXPECT_EQ(model.Mirror(MusicBand1Gain), eqdefault::Gain);
    EXPECT_NE(model.Mirror(0x000A), 204);
}

TEST_F(EditHistoryTest, UndoInTheOtherSceneRestoresThatScenesWord) {
    openTab(3);
    TrackBar* level = bar(MainMusicLevel);
    const int sing = level->value();
    level->setValue(sing + 25);
    idle();
    ASSERT_EQ(history.stack().count(), 1);
    QTest::mouseClick(control<BitmapButton>("DiscoModeBtn"), Qt::LeftButton);
    idle();
    ASSERT_EQ(model.currentScene, 1);
    EXPECT_EQ(history.stack().count(), 1);  // choosing a scene is no edit
    const int disco = level->value();

    writer.sent.clear();
    history.stack().undo();
    // The unit is shown Sing for the word, then Disco again.
    EXPECT_EQ(writer.sent,
              (std::vector<Write>{
                  {0x0001, 0, false}, {MainMusicLevel, sing, false}, {0x0001, 1, false}}));
    // Index 0 is the Sing scene's copy of the level. It is restored in the image although the
    // window shows Disco, whose slider value must stay as it was.
    EXPECT_EQ(image(Main, 0), sing);
    EXPECT_EQ(model.currentScene, 1);
    EXPECT_EQ(level->value(), disco);
    QTest::mouseClick(control<BitmapButton>("SingModeBtn"), Qt::LeftButton);
    idle();
    EXPECT_EQ(level->value(), sing);
}

TEST_F(EditHistoryTest, UndoOfMicGroupBWhileAIsShownRestoresGroupB) {
    openTab(1);
    QTest::mouseClick(control<BitmapButton>("MicBBtn"), Qt::LeftButton);
    idle();
    typeInto(control<EditBox>("MicGainEdit1"), "3");
    // 3 dB is stored as (3 + 24) * 5 = 135.
    ASSERT_EQ(image(MicB, 6), 135);
    const int groupA = image(MicA, 6);
    QTest::mouseClick(control<BitmapButton>("MicABtn"), Qt::LeftButton);
    idle();

    writer.sent.clear();
    history.stack().undo();
    EXPECT_NE(image(MicB, 6), 135);
    EXPECT_EQ(image(MicA, 6), groupA);
    ASSERT_FALSE(writer.sent.empty());
    // The undo must write to group B alone, even though the same control now edits group A.
    for (const Write& w : writer.sent) EXPECT_EQ(BlockOf(w.address), MicB);
    // The field still shows group A's gain, worked back from the stored word: 120 would read 120 /
    // 5 - 24 = 0.0.
    EXPECT_EQ(control<EditBox>("MicGainEdit1")->text().toStdString(),
              FormatFloat(groupA / 5.0 - 24, 1));
}

TEST_F(EditHistoryTest, ClearForgetsTheStepsAndTakesTheImageAsItsBase) {
    typeInto(control<EditBox>("MusGainEdit1"), "-6");
    ASSERT_EQ(history.stack().count(), 1);
    // A download brings other words; the steps before it cannot be undone.
    model.SetImage(Music, 6, 100);
    model.RebuildMirror(0);
    // Clear has to follow the new words, since it takes the image as it then stands for the base
    // of later steps.
    history.Clear();
    EXPECT_EQ(history.stack().count(), 0);
    typeInto(control<EditBox>("MusGainEdit1"), "0");
    writer.sent.clear();
    history.stack().undo();
    // The typed 0 dB is undone to the downloaded 100, not to the 90 typed before the download.
    EXPECT_EQ(model.Mirror(MusicBand1Gain), 100);
}

}  // namespace
}  // namespace vantrel

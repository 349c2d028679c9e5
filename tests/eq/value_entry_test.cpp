/*
 * Drives the main window with simulated clicks, keys and wheel turns and checks that an edit shows
 * in its control, is stored in the model and reaches the parameter writer. Window and writer share
 * one model, so a word can be read back from its mirror after an action. The fixture puts Music
 * band 1 into a known state and empties the write log, so the writes a test sees are its own. The
 * last test builds its own window, because it reads the log after the window is gone.
 */
#include "window/value_entry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include "app/main_window.h"
#include "tests/support/recording_writer.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

using Write = testing::RecordingWriter::Write;

// Members are destroyed in reverse order, so the window goes first, while the writer and model it
// refers to still exist. Keep model above writer and form, which both take a reference to it.
class ValueEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.setParamWriter(&writer);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        model.RebuildMirror(0);  // Manual mode from the image, as the start's refresh does
        // Music band 1 as the EQ reset leaves it: PEQ, 21.7 Hz, 0 dB, Q 1.00, shelf Q 0.71.
        setBand(0x0004, {0, 5, 120, 16, 10});
        writer.sent.clear();
    }

    // Stores type, frequency, gain, peaking Q and shelf Q in five consecutive words, then
    // refreshes the fields. The words must come first, since EffectiveQAddress picks the Q word by
    // the band's type. The fields are those of Music band 1, so another address would change words
    // they do not show.
    void setBand(ParamAddress type, std::array<int, 5> words) {
        for (int s = 0; s < 5; ++s) model.SetMirror(type + s, words[s]);
        model.transmitSuppressed = true;
        for (const char* name : {"MusFreEdit1", "MusGainEdit1", "MusQEdit1"})
            form.valueEntry().ApplyParamValue(
                edit(name), EditStep::None, true,
                model.Mirror(model.EffectiveQAddress(edit(name)->address())));
        model.transmitSuppressed = false;
    }

    EditBox* edit(const char* name) { return form.findChild<EditBox*>(name); }

    // Clicks into the box, replaces its text by typing and presses Enter.
    void type(EditBox* box, const QString& keys) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
    }

    ParameterModel model;
    testing::RecordingWriter writer{model};
    MainWindow form{model};
};

// Stores what it is handed as the write path does, and notes whether the model had already
// changed when the write came: the write path is where a written edit is stored.
class FirstStoreWriter : public ParamWriter {
  public:
    explicit FirstStoreWriter(ParameterModel& model) : model_(model) {}
    void WriteParam(ParamAddress address, ParamWord value) override { take(address, value); }
    void WriteEqBand(ParamAddress address, ParamWord value) override { take(address, value); }

    // The test sets this to a copy of the model just before each edit and resets the two results
    // below; take compares against it.
    ParameterModel before;
    int writes = 0;
    bool storedBeforeTheWrite = false;

  private:
    void take(ParamAddress address, ParamWord value) {
        ++writes;
        // Has to come before StoreParameter, whose own change would look like an earlier store.
        if (model_.mirror != before.mirror || model_.image != before.image)
            storedBeforeTheWrite = true;
        model_.StoreParameter(address, value);
    }
    ParameterModel& model_;
};

// An edit shown or written leaves the model exactly as one StoreParameter of its word does:
// every mirror view of it (MIC group B's too) and its image word in the scene on show.
TEST_F(ValueEntryTest, EachEditIsStoredOnceAsTheModelStoresIt) {
    // x is a step number, not a value in dB or Hz, which is why it equals word: 150 on the gain
    // scale stands for -24 + 150 * 0.2 = 6.0 dB.
    const struct {
        const char* name;
        const char* control;
        int micGroup;
        int scene;
        bool displayOnly;
        double x;
        int word;
    } cases[] = {
        {"music gain written, Disco", "MusGainEdit1", 0, 1, false, 150, 150},
        {"music frequency shown, Disco", "MusFreEdit1", 0, 1, true, 90, 90},
        {"MIC B frequency written", "MicFreEdit1", 1, 0, false, 100, 100},
        {"MIC B frequency shown (a graph drag's first word)", "MicFreEdit1", 1, 0, true, 110, 110},
        {"MIC B gain shown", "MicGainEdit1", 1, 1, true, 140, 140},
        {"MIC B high-pass pane written", "MicHPFrePane", 1, 0, false, 7, 7},
    };
    FirstStoreWriter firstStore(model);
    form.setParamWriter(&firstStore);
    for (const auto& c : cases) {
        model.micGroup = c.micGroup;
        model.currentScene = c.scene;
        model.RebuildMirror(c.scene);
        auto* control = form.findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr) << c.name;
        const ParamAddress address = AsTagged(control)->address();
        ParameterModel expected = model;
        expected.StoreParameter(address, c.word);
        firstStore.before = model;
        firstStore.writes = 0;
        firstStore.storedBeforeTheWrite = false;

        form.valueEntry().ApplyParamValue(control, EditStep::None, c.displayOnly, c.x);

        EXPECT_TRUE(model.mirror == expected.mirror) << c.name;
        EXPECT_TRUE(model.image == expected.image) << c.name;
        // A shown edit has to store the word itself, as no write follows. A written one leaves
        // storing to the writer, so the model must still be unchanged when the write arrives.
        EXPECT_EQ(firstStore.writes, c.displayOnly ? 0 : 1) << c.name;
        EXPECT_FALSE(firstStore.storedBeforeTheWrite) << c.name;
    }
    // firstStore ends with this function while the window lives on until the fixture is destroyed,
    // so the window must let go of its pointer.
    form.setParamWriter(&writer);
}

// Enter turns the typed unit value into a step and shows that step's own text: 12 dB is (12 + 24)
// / 0.2 = step 180. Values past the ends stop there, so -30 dB becomes step 0 and reads -24.0.
TEST_F(ValueEntryTest, TypedValuesBecomeTableSteps) {
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
        int word;
    } cases[] = {
        {"MusFreEdit1", "1010", "1000.0", 204},  // a tie goes to the lower entry
        {"MusFreEdit1", "1011", "1020.0", 205}, {"MusFreEdit1", "30000", "20600.0", 361},
        {"MusGainEdit1", "12dB", "12.0", 180},  {"MusGainEdit1", "-30", "-24.0", 0},
        {"MusQEdit1", "200", "128.00", 100},
    };
    for (const auto& c : cases) {
        writer.sent.clear();
        EditBox* box = edit(c.field);
        type(box, c.typed);
        EXPECT_EQ(box->text(), c.shown) << c.field << " " << c.typed;
        const ParamAddress a = model.EffectiveQAddress(box->address());
        EXPECT_EQ(model.Mirror(a), c.word) << c.typed;
        ASSERT_FALSE(writer.sent.empty()) << c.typed;
        EXPECT_EQ(writer.sent.back(), (Write{a, c.word, true})) << c.typed;
    }
}

TEST_F(ValueEntryTest, UnusableTextGetsTheLastGoodTextBack) {
    EditBox* gain = edit("MusGainEdit1");
    QTest::mouseClick(gain, Qt::LeftButton);
    gain->selectAll();
    QTest::keyClicks(gain, "abc");  // letters never reach the box
    EXPECT_EQ(gain->text(), "0.0");
    gain->setText("dB");  // as if pasted: no digit left
    QTest::keyClick(gain, Qt::Key_Return);
    EXPECT_EQ(gain->text(), "0.0");
    type(gain, "1.2.3");
    EXPECT_EQ(gain->text(), "0.0");
    // Rejected text must leave no trace: nothing is sent and the gain stays at step 120, 0 dB.
    EXPECT_TRUE(writer.sent.empty());
    EXPECT_EQ(model.Mirror(0x0006), 120);
}

TEST_F(ValueEntryTest, ArrowsStopAtTheEndsOfTheGainRange) {
    EditBox* gain = edit("MusGainEdit1");
    type(gain, "12");
    QTest::keyClick(gain, Qt::Key_Up);
    EXPECT_EQ(gain->text(), "12.0");
    EXPECT_EQ(model.Mirror(0x0006), 180);
    type(gain, "-24");
    QTest::keyClick(gain, Qt::Key_Down);
    QTest::keyClick(gain, Qt::Key_Left);
    EXPECT_EQ(gain->text(), "-24.0");
    EXPECT_EQ(model.Mirror(0x0006), 0);
}

// One arrow click moves one step: the frequency goes from step 5 (21.7 Hz) to 6 (22.1 Hz) as a
// band write, while the MIC high-pass moves with its slider and goes out as a plain write.
// High-pass words count from 1, so word 1 is the lowest entry, 19.7 Hz.
TEST_F(ValueEntryTest, SpinButtonsStepTheirFieldAndTheirSlider) {
    auto* spin = form.findChild<SpinButtons*>("MusFreUpDownBtn1");
    QTest::mouseClick(spin, Qt::LeftButton, {},
                      spin->arrowRect(SpinButtons::Arrow::UpRight).center());
    EXPECT_EQ(edit("MusFreEdit1")->text(), "22.1");
    EXPECT_EQ(writer.sent.back(), (Write{0x0005, 6, true}));

    writer.sent.clear();
    auto* hpf = form.findChild<SpinButtons*>("MicHPFreUpDownBtn");
    QTest::mouseClick(hpf, Qt::LeftButton, {},
                      hpf->arrowRect(SpinButtons::Arrow::UpRight).center());
    EXPECT_EQ(form.findChild<TrackBar*>("MicHPFreBar")->value(), 1);
    EXPECT_EQ(form.findChild<StatusPane*>("MicHPFrePane")->text(), "19.7Hz");
    EXPECT_EQ(writer.sent, (std::vector<Write>{{0x0100, 1, false}}));
    EXPECT_EQ(form.eqFocus().focusedEqField, form.NoEqField);
}

// A wheel notch is 120 units in Qt. The first one comes before a click and is ignored; after the
// click, up, up and down take the step from 5 over 6 and 7 back to 6.
TEST_F(ValueEntryTest, WheelStepsTheFocusedFieldOnlyAfterAFirstClick) {
    EditBox* freq = edit("MusFreEdit1");
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), freq->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(freq, &event);
    };
    wheel(120);
    EXPECT_EQ(model.Mirror(0x0005), 5);
    QTest::mouseClick(freq, Qt::LeftButton);
    wheel(120);
    wheel(120);
    wheel(-120);
    EXPECT_EQ(model.Mirror(0x0005), 6);
    EXPECT_EQ(freq->text(), "22.1");
}

// 130 steps are -24 + 130 * 0.2 = 2.0 dB. Comparing the whole list also proves that field and
// slider updating each other does not send a second write.
TEST_F(ValueEntryTest, GainSliderWritesThroughItsField) {
    form.findChild<TrackBar*>("MusEQGainBar1")->setValue(130);
    EXPECT_EQ(edit("MusGainEdit1")->text(), "2.0");
    EXPECT_EQ(writer.sent, (std::vector<Write>{{0x0006, 130, true}}));
}

TEST_F(ValueEntryTest, ChannelSliderShowsItsScaleAndWrites) {
    form.findChild<TrackBar*>("EchoTimeBar")->setValue(100);
    EXPECT_EQ(form.findChild<StatusPane*>("EchoTimePane")->text(), "200");
    EXPECT_EQ(writer.sent, (std::vector<Write>{{0x0307, 100, false}}));
}

// A band keeps separate Q words for peaking (0x0007) and shelf (0x0008), and its type decides
// which one the single Q field shows and edits. Both read 2.00 at step 28, but the shelf stops
// there while the peaking Q goes on to step 29, 2.10.
TEST_F(ValueEntryTest, ShelfTypeShowsTheShelfQAndStopsItAt28) {
    auto* list = form.findChild<DropDownList*>("MusModeBox1");
    QTest::mouseClick(form.findChild<Picture*>("MusLSQBtn1"), Qt::LeftButton);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(edit("MusQEdit1")->text(), "0.71");
    EXPECT_TRUE(form.findChild<Picture*>("MusLSQBtn1")->property("bandTypeOn").toBool());
    EXPECT_FALSE(form.findChild<Picture*>("MusPEQBtn1")->property("bandTypeOn").toBool());
    EXPECT_EQ(writer.sent.front(), (Write{0x0004, 1, true}));

    EditBox* q = edit("MusQEdit1");
    type(q, "2");
    QTest::keyClick(q, Qt::Key_Up);
    EXPECT_EQ(q->text(), "2.00");
    EXPECT_EQ(model.Mirror(0x0008), 28);
    EXPECT_EQ(model.Mirror(0x0007), 16);  // the peaking Q is untouched

    QTest::mouseClick(form.findChild<Picture*>("MusPEQBtn1"), Qt::LeftButton);
    type(q, "2");
    QTest::keyClick(q, Qt::Key_Up);
    EXPECT_EQ(q->text(), "2.10");
    EXPECT_EQ(model.Mirror(0x0007), 29);
}

TEST_F(ValueEntryTest, EqPassWritesOneThenZeroAndShowsTheCaption) {
    QTest::mouseClick(form.MusEQAllpassBtn, Qt::LeftButton);
    EXPECT_EQ(writer.sent, (std::vector<Write>{{0x0003, 1, false}}));
    EXPECT_TRUE(form.EQPassLabel->isVisible());
    EXPECT_EQ(form.EQPassLabel->text(), "EQ PASS");
    EXPECT_TRUE(form.MusEQAllpassBtn->stayDown());
    QTest::mouseClick(form.MusEQAllpassBtn, Qt::LeftButton);
    EXPECT_EQ(writer.sent.back(), (Write{0x0003, 0, false}));
    EXPECT_FALSE(form.EQPassLabel->isVisible());
}

// Tabs share one pass button, whose tag is changed to the bypass word of the tab on show.
// SetMirror changes only the model, so the caption shows the bypass once the switch reads the
// word; reading it sends nothing.
TEST_F(ValueEntryTest, TabSwitchPointsThePassButtonAtTheTabsWord) {
    model.SetMirror(0x051D, 1);  // Main's EQ bypassed
    QTest::mouseClick(form.TabButtons[3], Qt::LeftButton);
    EXPECT_EQ(form.MusEQAllpassBtn->tag(), 0x051D);
    EXPECT_EQ(form.MusEQAllpassBtn->hint(), "1");
    EXPECT_TRUE(form.EQPassLabel->isVisible());
    QTest::mouseClick(form.TabButtons[2], Qt::LeftButton);
    EXPECT_EQ(form.MusEQAllpassBtn->tag(), 0x030C);
    EXPECT_FALSE(form.EQPassLabel->isVisible());
    EXPECT_TRUE(writer.sent.empty());
}

TEST_F(ValueEntryTest, ClickMarksTheBandAndScrollsTheMicArea) {
    QTest::mouseClick(form.TabButtons[1], Qt::LeftButton);
    auto* pan = form.findChild<TrackBar*>("MicPanScrollBar");
    EditBox* band12 = edit("MicGainEdit12");
    band12->setText("0.0");
    edit("MicGainEdit1")->setText("0.0");
    // Called directly, so band 12 need not be in view beforehand. Ten bands fit: pan 0 shows
    // 1..10, and 2 is the smallest pan that brings in band 12.
    form.valueEntry().EqFieldClick(band12);
    EXPECT_EQ(pan->value(), 2);  // bands 3..12 on show
    EXPECT_EQ(form.eqFocus().focusedBand[1], 11);
    EXPECT_EQ(band12->frameColour(), QColor(68, 134, 255));
    EXPECT_TRUE(form.findChild<TextLabel*>("MicEQPointLabel12")->isOpaque());
    EXPECT_FALSE(form.findChild<TextLabel*>("MicEQPointLabel1")->isOpaque());
    EXPECT_TRUE(writer.sent.empty());  // a click re-shows, it does not send
    form.valueEntry().EqFieldClick(edit("MicGainEdit1"));
    EXPECT_EQ(pan->value(), 0);
    EXPECT_EQ(band12->frameColour(), QColor(128, 128, 128));
}

// The window goes away with an EQ field in focus and a value typed but not entered: the
// field's leaving on the way out reaches none of the window's handlers.
TEST(ValueEntryLifetimeTest, FieldLeftAsTheWindowGoesWritesNothing) {
    ParameterModel model;
    testing::RecordingWriter writer(model);
    auto* form = new MainWindow(model);
    form->setParamWriter(&writer);
    form->show();
    // Active, not just exposed: a field gets keyboard focus only in the active window, and the
    // test needs the focus to be lost on deletion.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* gain = form->findChild<EditBox*>("MusGainEdit1");
    QTest::mouseClick(gain, Qt::LeftButton);
    ASSERT_TRUE(gain->hasFocus());
    gain->setText(QStringLiteral("6"));
    writer.sent.clear();
    delete form;
    EXPECT_TRUE(writer.sent.empty());
}

}  // namespace
}  // namespace vantrel

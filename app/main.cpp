#include <QApplication>

#include "app/command_line.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "app/tform3.h"
#include "params/parameter_model.h"
#include "widgets/bitmap_button.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel En"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel En"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.7"));
    const vantrel::CommandLine options = vantrel::ParseCommandLine(QApplication::arguments());
    (void)options;

    // The model lives once, for the whole run; the forms are created in the design's order.
    vantrel::ParameterModel model;
    vantrel::TForm1 form1(model);
    vantrel::TForm3 form3;
    vantrel::TForm2 form2(&form1);

    form1.show();
    // Screenshots of a given page: VANTREL_OPEN_TAB=N opens tab N (0..7) after the start.
    bool tabGiven = false;
    const int openTab = qEnvironmentVariableIntValue("VANTREL_OPEN_TAB", &tabGiven);
    // VANTREL_SAMPLE_VALUES=1 fills every field and pane with the widest text of its scale.
    if (qEnvironmentVariableIntValue("VANTREL_SAMPLE_VALUES") == 1) {
        form1.model().transmitSuppressed = true;
        for (QWidget* w : form1.findChildren<QWidget*>()) {
            const vantrel::TaggedControl* tagged = vantrel::AsTagged(w);
            if (!tagged || tagged->hint().isEmpty()) continue;
            const int kind = tagged->hint().toInt();
            const double widest = kind == 3 ? 0 : (kind == 7 ? 193 : 1000);
            form1.valueEntry().ApplyParamValue(w, 0, true, widest);
        }
        form1.model().transmitSuppressed = false;
    }
    if (tabGiven && openTab >= 0 && openTab < vantrel::TForm1::TabCount)
        form1.FormTabBtn1Click(form1.TabButtons[openTab]);
    return QApplication::exec();
}

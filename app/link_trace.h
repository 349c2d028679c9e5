#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/qt_message_boxes.h"

class QSocketNotifier;

namespace vantrel {

class ExchangeMenu;
class FormLinkHost;
class ParameterModel;
class MainWindow;
class LinkForm;
struct DeviceTexts;

// A run under test: with VANTREL_LINK_TRACE set to a file name ("-" for stderr) the
// editor writes one line per status text, message box and completed download to it,
// answers its message boxes itself (OK, Yes) and takes the commands "connect",
// "disconnect" and "close" on standard input, one per line. Never active otherwise.
class LinkTrace : public QObject, public MessageBoxes {
    Q_OBJECT
  public:
    static constexpr const char* EnvironmentVariable = "VANTREL_LINK_TRACE";

    // Null unless the environment asks for a trace.
    static std::unique_ptr<LinkTrace> FromEnvironment();

    explicit LinkTrace(const QString& target);

    void Line(const QString& line);
    void Inform(const QString& title, const QString& text) override;
    // The box's line as always, then its second text on a line of its own.
    void Inform(const QString& title, const QString& text, const QString& details) override;
    bool Ask(const QString& title, const QString& text) override;
    bool Ask(const QString& title, const QString& text, const QString& details) override;

    // Called with each command read from standard input.
    std::function<void(const QString&)> onCommand;
    void ListenOnStandardInput();

  private:
    void ReadCommands();

    QFile file_;
    QByteArray pending_;
    QSocketNotifier* notifier_ = nullptr;
};

// The parts of the running editor a trace reads and drives.
struct TracedEditor {
    MainWindow& window;
    LinkForm& link;
    FormLinkHost& host;
    ExchangeMenu& exchange;
    const ParameterModel& model;
    const DeviceTexts& texts;
};

// Writes the editor's status texts and each completed download to the trace, and runs the
// commands read from standard input: the exchange menu's, and "connect", "disconnect",
// "close", "image", "write ADDR VALUE", "call N", "save N NAME", "settle" and "upload".
// The editor's parts must outlive the trace.
void TraceEditor(LinkTrace& trace, const TracedEditor& editor);

}  // namespace vantrel

/*
 * Writes a line-based trace of the running editor and drives it with text commands, so that a run
 * needs nobody at the screen. TraceEditor hooks the trace into the link's status texts and the
 * exchange menu, then starts reading standard input. Input bytes gather in a buffer until a
 * newline completes a command, which goes to the exchange menu first and to the window's own
 * commands second. Message boxes become trace lines as well and are answered at once.
 */
#include "app/link_trace.h"

#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "app/exchange_menu.h"
#include "app/form_link_host.h"
#include "app/main_window.h"
#include "link/link_actions.h"
#include "link/link_texts.h"
#include "link/system_addresses.h"
#include "link_qt/link_form.h"
#include "params/device_texts.h"
#include "params/parameter_model.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vantrel {

std::unique_ptr<LinkTrace> LinkTrace::FromEnvironment() {
    const QString target = qEnvironmentVariable(EnvironmentVariable);
    if (target.isEmpty()) return nullptr;
    return std::make_unique<LinkTrace>(target);
}

LinkTrace::LinkTrace(const QString& target) {
    // A named file is opened for appending, so lines of earlier runs stay in front of this run's.
    if (target == QLatin1String("-"))
        file_.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    else
        file_.setFileName(target), file_.open(QIODevice::WriteOnly | QIODevice::Append);
}

void LinkTrace::Line(const QString& line) {
    file_.write(line.toUtf8() + '\n');
    // QFile buffers its writes; flushing lets a reader follow the run line by line.
    file_.flush();
}

void LinkTrace::Inform(const QString& title, const QString& text) {
    Line(QStringLiteral("message %1|%2").arg(title, text));
}

void LinkTrace::Inform(const QString& title, const QString& text, const QString& details) {
    Inform(title, text);
    // Newlines become " | " so that the details stay on one trace line: "a\nb" is written as "a |
    // b". The replacement works on a copy, as replace() changes its string.
    Line(QStringLiteral("details ") + QString(details).replace(QLatin1Char('\n'), QLatin1String(" | ")));
}

bool LinkTrace::Ask(const QString& title, const QString& text) {
    Line(QStringLiteral("question %1|%2").arg(title, text));
    // Answers Yes without waiting, so a question cannot hold up the run.
    return true;
}

bool LinkTrace::Ask(const QString& title, const QString& text, const QString& details) {
    const bool yes = Ask(title, text);
    Line(QStringLiteral("details ") +
         QString(details).replace(QLatin1Char('\n'), QLatin1String(" | ")));
    return yes;
}

void LinkTrace::ListenOnStandardInput() {
#ifdef Q_OS_UNIX
    notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LinkTrace::ReadCommands);
#endif
}

void LinkTrace::ReadCommands() {
#ifdef Q_OS_UNIX
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        // At end of input the descriptor stays readable, so an enabled notifier would fire without
        // pause.
        notifier_->setEnabled(false);
        return;
    }
    // A read may end inside a command or bring several: "conn" followed by "ect\nclose\n" gives
    // "connect" and then "close". Text is decoded only once its line is complete, so a UTF-8
    // character split between two reads survives.
    pending_.append(buffer, static_cast<int>(got));
    for (int end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QString command = QString::fromUtf8(pending_.left(end)).trimmed();
        // Taken out before the command runs, so a handler that leads back into reading does not
        // meet it again.
        pending_.remove(0, end + 1);
        if (!command.isEmpty() && onCommand) onCommand(command);
    }
#endif
}

namespace {

// What the editor now holds of the unit.
void TraceImage(LinkTrace& trace, const TracedEditor& editor) {
    for (int b = 0; b < AudioBlockCount; ++b) {
        QStringList words;
        for (int i = 0; i < UploadWordCount(b); ++i)
            words << QString::number(editor.model.Image(b, i));
        trace.Line(QStringLiteral("image %1 [%2]").arg(b).arg(words.join(", ")));
    }
    QStringList names;
    for (const std::string& name : editor.texts.modeNames) names << QString::fromStdString(name);
    trace.Line(QStringLiteral("names ") + names.join(QStringLiteral("|")));
}

// A line once every write has been acknowledged by the unit.
void TraceWhenSettled(LinkTrace& trace, const TracedEditor& editor) {
    auto* poll = new QTimer(&editor.window);
    QObject::connect(poll, &QTimer::timeout, [&trace, editor, poll] {
        // The first check comes 50 ms after the command, and the timer repeats until the writes
        // have drained, then deletes itself.
        if (!editor.link.writes.Drained()) return;
        trace.Line(QStringLiteral("settled"));
        poll->deleteLater();
    });
    poll->start(50);
}

// One command of the window's own; false when it is none.
bool RunEditorCommand(LinkTrace& trace, const TracedEditor& editor, const QStringList& words) {
    const QString verb = words.value(0);
    bool ok = true;
    if (verb == QLatin1String("connect")) {
        editor.window.onStartLink();
    } else if (verb == QLatin1String("disconnect")) {
        editor.link.LinkBtnClick(ConnectButton::UnLink);
    } else if (verb == QLatin1String("close")) {
        editor.window.close();
    } else if (verb == QLatin1String("image")) {
        TraceImage(trace, editor);
    } else if (verb == QLatin1String("write") && words.size() == 3) {
        // write ADDR VALUE: ADDR four hex digits, through the window's write path.
        bool okAddress = false, okValue = false;
        const auto address = static_cast<ParamAddress>(words[1].toUInt(&okAddress, 16));
        const int value = words[2].toInt(&okValue);
        ok = okAddress && okValue;
        // Goes through the undo history, whereas "call" below writes straight to the link.
        if (ok) editor.exchange.history().writer().WriteParam(address, value);
    } else if (verb == QLatin1String("call") && words.size() == 2) {
        const int mode = words[1].toInt(&ok);
        // toInt gives 0 for a word that is no number, so without this check "call x" would call
        // mode 0.
        if (ok) editor.link.writer().WriteParam(sysaddr::ModeCall, mode);
    } else if (verb == QLatin1String("save") && words.size() >= 2) {
        const int mode = words[1].toInt(&ok);
        // The name may hold spaces: "save 3 Main Hall" saves mode 3 as "Main Hall". Runs of spaces
        // shrink to one, because the command was split without empty parts.
        if (ok) editor.link.SaveMode(mode, words.mid(2).join(QLatin1Char(' ')).toStdString());
    } else if (verb == QLatin1String("settle")) {
        TraceWhenSettled(trace, editor);
    } else if (verb == QLatin1String("upload")) {
        editor.link.RunLinkAction(linkaction::Upload);
    } else {
        ok = false;
    }
    return ok;
}

}  // namespace

void TraceEditor(LinkTrace& trace, const TracedEditor& editor) {
    // The lambdas copy the struct, which holds only references, so they do not depend on the
    // caller's temporary.
    editor.host.onStatusText = [&trace, editor](const std::string& text) {
        trace.Line(QStringLiteral("status ") + QString::fromStdString(text));
        // A completed download.
        if (editor.link.vars.linkState == LinkConnected && text == linktext::Connected)
            TraceImage(trace, editor);
    };
    editor.exchange.trace = [&trace](const QString& line) { trace.Line(line); };
    trace.onCommand = [&trace, editor](const QString& command) {
        if (editor.exchange.RunCommand(command)) return;
        // A known verb with bad arguments also ends up as "unknown command", for example "write
        // 12", which lacks its value.
        if (!RunEditorCommand(trace, editor, command.split(QLatin1Char(' '), Qt::SkipEmptyParts)))
            trace.Line(QStringLiteral("unknown command ") + command);
    };
    // Comes last, since a command read while onCommand is unset would be dropped.
    trace.ListenOnStandardInput();
}

}  // namespace vantrel

#include "app/link_trace.h"

#include <QSocketNotifier>
#include <cstdio>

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
    if (target == QLatin1String("-"))
        file_.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    else
        file_.setFileName(target), file_.open(QIODevice::WriteOnly | QIODevice::Append);
}

void LinkTrace::Line(const QString& line) {
    file_.write(line.toUtf8() + '\n');
    file_.flush();
}

void LinkTrace::Inform(const QString& title, const QString& text) {
    Line(QStringLiteral("message %1|%2").arg(title, text));
}

void LinkTrace::Inform(const QString& title, const QString& text, const QString& details) {
    Inform(title, text);
    Line(QStringLiteral("details ") + QString(details).replace(QLatin1Char('\n'), QLatin1String(" | ")));
}

bool LinkTrace::Ask(const QString& title, const QString& text) {
    Line(QStringLiteral("question %1|%2").arg(title, text));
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
        notifier_->setEnabled(false);
        return;
    }
    pending_.append(buffer, static_cast<int>(got));
    for (int end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QString command = QString::fromUtf8(pending_.left(end)).trimmed();
        pending_.remove(0, end + 1);
        if (!command.isEmpty() && onCommand) onCommand(command);
    }
#endif
}

}  // namespace vantrel

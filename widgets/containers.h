#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>

#include "widgets/tagged_control.h"

namespace vantrel {

// The design's group box (a titled frame).
class GroupBox : public QGroupBox, public TaggedControl {
    Q_OBJECT
  public:
    GroupBox(const QString& name, const QString& caption, QWidget* parent = nullptr);
    // A red frame marks a group that demands attention (the unlock panel).
    void setAlarm(bool alarm);
};

// A plain panel.
class Panel : public QFrame, public TaggedControl {
    Q_OBJECT
  public:
    explicit Panel(const QString& name, QWidget* parent = nullptr);
};

// A scroll box: its content is panned from code (the MIC band area), not by its own bars.
class ScrollBox : public QScrollArea, public TaggedControl {
    Q_OBJECT
  public:
    explicit ScrollBox(const QString& name, QWidget* parent = nullptr);
    QWidget* content() const { return widget(); }
};

}  // namespace vantrel

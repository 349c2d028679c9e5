#pragma once

#include <QObject>

namespace vantrel {

// The link form: never shown. It owns the serial port, the three link timers and the link
// logic; they arrive with the link.
class TForm3 : public QObject {
    Q_OBJECT
  public:
    explicit TForm3(QObject* parent = nullptr);
};

}  // namespace vantrel

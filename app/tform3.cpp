#include "app/tform3.h"

namespace vantrel {

TForm3::TForm3(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Form3"));
}

}  // namespace vantrel

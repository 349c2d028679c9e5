#include "widgets/tagged_control.h"

#include <QObject>

namespace vantrel {

TaggedControl* AsTagged(QObject* object) {
    return dynamic_cast<TaggedControl*>(object);
}

}  // namespace vantrel

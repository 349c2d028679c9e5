#pragma once

#include <QPixmap>

namespace vantrel {

// The six template images of the band-type pictures: one on and one off image for each of
// PEQ (0), LSEQ (1) and HSEQ (2), painted in code.
QPixmap BandTypeImage(int type, bool on, const QSize& size);

}  // namespace vantrel

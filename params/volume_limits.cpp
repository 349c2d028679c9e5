#include "params/volume_limits.h"

#include "params/value_kinds.h"

namespace vantrel {

VolumeLimitDecision ResolveVolumeLimits(int normal, int start, int limit, int changed,
                                        bool transmitSuppressed) {
    VolumeLimitDecision d;
    const bool enforce = !transmitSuppressed;
    switch (static_cast<VolumeRole>(changed)) {
        case VolumeRole::Normal:
            if (enforce && limit < normal) {
                d.moveNormalTo = limit;
                normal = limit;
            }
            d.paneText = FormatKindValue(kind::Volume, normal);
            break;
        case VolumeRole::Start:
            if (enforce && limit < start) {
                d.moveStartTo = limit;
                start = limit;
            }
            d.paneText = FormatKindValue(kind::Volume, start);
            break;
        case VolumeRole::Limit:
            if (enforce && limit < start) d.moveStartTo = limit;
            if (enforce && limit < normal) d.moveNormalTo = limit;
            d.paneText = FormatKindValue(kind::Volume, limit);
            break;
    }
    return d;
}

}  // namespace vantrel

#pragma once

#include <vector>

#include "params/param_writer.h"

namespace vantrel::testing {

// A write path that stores like the real one and records what would go out to the unit.
class RecordingWriter : public ParamWriter {
  public:
    struct Write {
        ParamAddress address;
        ParamWord value;
        bool band;
        bool operator==(const Write&) const = default;
    };

    explicit RecordingWriter(ParameterModel& model) : model_(model) {}

    void WriteParam(ParamAddress address, ParamWord value) override {
        model_.StoreParameter(address, value);
        if (!model_.transmitSuppressed) sent.push_back({address, value, false});
    }
    void WriteEqBand(ParamAddress address, ParamWord value) override {
        model_.StoreParameter(address, value);
        if (!model_.transmitSuppressed) sent.push_back({address, value, true});
    }

    std::vector<Write> sent;

  private:
    ParameterModel& model_;
};

}  // namespace vantrel::testing

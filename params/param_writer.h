#pragma once

#include "params/param_address.h"
#include "params/parameter_model.h"

namespace vantrel {

// The one write path: store in the model, then send when the link can. The window's
// handlers call it; the link implements it.
class ParamWriter {
  public:
    virtual ~ParamWriter() = default;
    virtual void WriteParam(ParamAddress address, ParamWord value) = 0;
    // A word of an EQ band: the whole band (five words) goes out in one frame.
    virtual void WriteEqBand(ParamAddress address, ParamWord value) = 0;
};

// Stores only; used while no link is attached (and by tests of the window alone).
class ModelOnlyWriter : public ParamWriter {
  public:
    explicit ModelOnlyWriter(ParameterModel& model) : model_(model) {}
    void WriteParam(ParamAddress address, ParamWord value) override {
        model_.StoreParameter(address, value);
    }
    void WriteEqBand(ParamAddress address, ParamWord value) override {
        model_.StoreParameter(address, value);
    }

  private:
    ParameterModel& model_;
};

}  // namespace vantrel

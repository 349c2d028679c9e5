#include "eq/graph_geometry.h"

#include <cmath>

namespace vantrel {

GraphGeometry::GraphGeometry(int width, int height)
    : width_(width), height_(height), pixelScale_(static_cast<double>(width) / EqModelWidth) {}

double GraphGeometry::XOfFrequency(double hz) const {
    return (std::log10(hz) - 1.0) / EqDecadeSpan * EqModelWidth * pixelScale_;
}

double GraphGeometry::FrequencyOfX(double x) const {
    return std::pow(10.0, x * EqDecadeSpan / (EqModelWidth * pixelScale_) + 1.0);
}

double GraphGeometry::YOfGain(double db) const {
    return (EqGainMax - db) / (EqGainMax - EqGainMin) * (height_ - 1);
}

double GraphGeometry::GainOfY(double y) const {
    return EqGainMax - y / (height_ - 1) * (EqGainMax - EqGainMin);
}

int RoundHalfEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace vantrel

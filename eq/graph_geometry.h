#pragma once

namespace vantrel {

// The graph's model column grid: column 0 is 10 Hz, column 462 is 24 kHz.
constexpr int EqModelWidth = 462;
constexpr double EqDecadeSpan = 3.380211241711606;  // log10(2400)
constexpr int EqGainMin = -24;
constexpr int EqGainMax = 12;

// Picture coordinates of a graph of width x height pixels.
class GraphGeometry {
  public:
    GraphGeometry(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    double pixelScale() const { return pixelScale_; }

    double XOfFrequency(double hz) const;
    double FrequencyOfX(double x) const;
    double YOfGain(double db) const;
    double GainOfY(double y) const;

  private:
    int width_;
    int height_;
    double pixelScale_;
};

// Rounds to the nearest integer, ties to even, as the graph's pixel arithmetic does.
int RoundHalfEven(double x);

}  // namespace vantrel

#pragma once
// Frame times of a run of any length in fixed memory: log-spaced buckets 1 % wide from
// 1 microsecond to 100 seconds, so a percentile is within 1 % of the exact one.
#include <array>
#include <cstdint>

class FrameHistogram {
  public:
    void Add(double seconds);

    // Nearest rank, reported as the geometric middle of its bucket; 0 when empty.
    double Percentile(double p) const;
    double Mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0; }
    double Max() const { return max_; }
    int64_t Count() const { return count_; }

  private:
    static constexpr double kLowest = 1e-6;
    static constexpr double kGrowth = 1.01;
    static constexpr int kBuckets = 1852;  // 1.01^1852 ≈ 1e8: up to 100 s

    static int BucketOf(double seconds);

    std::array<int64_t, kBuckets> counts_{};
    int64_t count_ = 0;
    double sum_ = 0;
    double max_ = 0;
};

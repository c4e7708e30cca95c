#include "app/automation/FrameHistogram.h"

#include <algorithm>
#include <cmath>

int FrameHistogram::BucketOf(double seconds) {
    if (!(seconds > kLowest)) return 0;
    const int bucket = static_cast<int>(std::log(seconds / kLowest) / std::log(kGrowth));
    return std::clamp(bucket, 0, kBuckets - 1);
}

void FrameHistogram::Add(double seconds) {
    ++counts_[static_cast<size_t>(BucketOf(seconds))];
    ++count_;
    sum_ += seconds;
    max_ = std::max(max_, seconds);
}

double FrameHistogram::Percentile(double p) const {
    if (count_ == 0) return 0;
    const auto rank = std::clamp<int64_t>(
        static_cast<int64_t>(std::ceil(p / 100.0 * static_cast<double>(count_))), 1, count_);
    int64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += counts_[static_cast<size_t>(b)];
        if (seen < rank) continue;
        // The last bucket also holds everything slower: its rank is the slowest frame.
        if (b == kBuckets - 1) return max_;
        // The middle of the bucket, but never past the slowest frame actually seen.
        return std::min(kLowest * std::pow(kGrowth, b + 0.5), max_);
    }
    return max_;
}

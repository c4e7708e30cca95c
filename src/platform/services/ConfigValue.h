#pragma once
// One value of the remote-configuration service, kept as text and read as text,
// number or bool. Reads never fail: text that is not a number reads 0, text
// that is not a bool word reads false.
#include <string>

#include "platform/services/RemoteConfigTypes.h"

class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    double DoubleValue() const;
    long long LongValue() const;
    // "1", "true", "t", "yes", "y", "on" (any case) are true.
    bool BooleanValue() const;
    ValueSource Source() const { return source_; }

    // The text a default of each kind is kept as: "3", "0.25", "true".
    static std::string TextOf(const ConfigDefault& value);

  private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

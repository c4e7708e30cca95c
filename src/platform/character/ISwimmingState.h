#pragma once
// A walking character that can tell whether it is swimming.
class ISwimmingState {
public:
    virtual ~ISwimmingState() = default;
    virtual bool IsSwimming() const = 0;
};

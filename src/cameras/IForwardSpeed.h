#pragma once
// A vehicle that can tell its speed along its own forward axis (path followers).
class IForwardSpeed {
public:
    virtual ~IForwardSpeed() = default;
    virtual float ForwardSpeed() const = 0;
};

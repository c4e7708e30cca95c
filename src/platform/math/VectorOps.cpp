/*
 * Builds the bracketed text from any number of floats, using three decimals and a fixed-size
 * buffer per number.
 */
#include "platform/math/VectorOps.h"

#include <cstdio>

std::string VectorOps::FormatComponents(std::initializer_list<float> components) {
    std::string text = "(";
    char buffer[32];
    for (float c : components) {
        // A size of 1 means just the bracket is there, so the first number gets no comma.
        if (text.size() > 1) text += ", ";
        std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(c));
        text += buffer;
    }
    return text + ")";
}

#pragma once
// UTF-8 helpers for text layout and editing. Malformed bytes read as U+FFFD, one byte each,
// so broken text still shows and never stalls a loop.
#include <cstdint>
#include <string>
#include <string_view>

namespace Utf8 {
// The code point starting at byte i; advances i past it.
uint32_t Next(std::string_view s, size_t& i);
void Append(std::string& out, uint32_t codePoint);
// Code points in s.
int Length(std::string_view s);
// Byte offset of code point number `index` (the size when index is past the end).
size_t Offset(std::string_view s, int index);
}  // namespace Utf8

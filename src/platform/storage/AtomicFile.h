#pragma once
// Whole-file reads and crash-safe writes: a reader sees either the old file or
// the new one, never a half-written mix.
#include <filesystem>
#include <string>
#include <string_view>

// Writes to a temp file beside `path`, flushes it to disk and renames it over
// `path`. Creates the parent folder if needed. On failure logs an error, removes
// the temp file, leaves any old file untouched and returns false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Reads the whole file. Returns false (and logs nothing; callers know whether a
// missing file matters) when it cannot be opened or read.
bool ReadFile(const std::filesystem::path& path, std::string& out);

// Renames `path` to `path + suffix` so a damaged file is kept for inspection.
// Only the newest damaged copy is kept: an older aside file is replaced, with a
// warning, because keeping an unbounded series of them helps nobody.
void MoveAside(const std::filesystem::path& path, std::string_view suffix = ".corrupt");

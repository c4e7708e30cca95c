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

// Renames `path` to `path + suffix + "-<UTC date and time>"` so a damaged file is kept
// for inspection. The newest kAsideCopies such copies are kept, older ones removed.
void MoveAside(const std::filesystem::path& path, std::string_view suffix = ".corrupt");
// The same, but the file stays where it is (it was partly readable and is still in use).
void CopyAside(const std::filesystem::path& path, std::string_view suffix = ".corrupt");
inline constexpr int kAsideCopies = 5;

// Gives the current file at `path` the second name `backup` (no copy: the bytes are
// shared until `path` is replaced). Does nothing when `path` does not exist.
void KeepPreviousAs(const std::filesystem::path& path, const std::filesystem::path& backup);

// Removes the temp files of writers that were killed before their rename
// (".NAME.tmp-PID-N" whose process is gone). Returns how many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

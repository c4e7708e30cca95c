#pragma once
// An append-only file of JSON lines in the persistent-data folder. Lines are
// kept in memory until Flush, which appends them with whole-line writes, so a
// reader (or a crash) never sees half a line.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

    void Append(const nlohmann::ordered_json& line);
    // Returns false (after logging) when the file cannot be written; the lines stay queued.
    bool Flush();
    void Discard() { pending_.clear(); }
    bool HasPending() const { return !pending_.empty(); }
    std::filesystem::path Path() const;

  private:
    std::string fileName_;
    std::string pending_;
    bool reportedFailure_ = false;
};

#pragma once
// A fresh persistent-data folder for one test: the save file and the preference store are
// written there and removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/PersistentData.h"

class DataFolder {
public:
    DataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tt-data-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        PersistentData::SetRoot(path_);
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path path_;
};

/*
 * Groups the save-file calls, where LoadProgress checks the hash SaveProgress stored, both using
 * the same text and hash helpers.
 */
#pragma once
// Static operations over SaveData::Instance and its file.
#include <filesystem>
#include <string>

class GPDataBase {
public:
    static std::filesystem::path GetSavePath();
    static void LoadProgress();
    static void SaveProgress();
    static std::string SaveObjectJSON();
    static std::string HashGenerator(const std::string& text);
    static void DeleteProgress();
    static void OpenFile();
};

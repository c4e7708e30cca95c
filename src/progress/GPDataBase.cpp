/*
 * Keeps one SaveData record in memory and its JSON file in step. Saving hashes a reduced copy of
 * the record, puts the hash into the record and writes the whole record; loading fills the record,
 * hashes it the same way and falls back to defaults when the two differ. A missing file is first
 * written from the record in memory.
 */
#include "progress/GPDataBase.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Json.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsFlush.h"
#include "platform/storage/Sha256.h"
#include "progress/SaveData.h"

namespace {
SaveData& Current() {
    if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
    return *SaveData::Instance;
}

// Replaces the record object, so a reference or pointer taken to the old one must not be used
// afterwards.
void ResetToDefaults() {
    SaveData::Instance = std::make_unique<SaveData>();
    GPDataBase::SaveProgress();
    Debug::LogWarning("Save file modification detected, Resetting your progress !");
}
}  // namespace

std::filesystem::path GPDataBase::GetSavePath() { return PersistentData::File("SavedGame.json"); }

// This is the text that gets hashed, so its four-space indentation counts too: another indent
// gives another hash for the same values.
std::string GPDataBase::SaveObjectJSON() { return Current().SaveObjectCreator().ToJson().dump(4); }

std::string GPDataBase::HashGenerator(const std::string& text) { return Sha256Hex(text); }

void GPDataBase::SaveProgress() {
    SaveData& s = Current();
    // The hash has to be in the record before the text below is built, or the file would carry the
    // previous one.
    s.hashOfSaveData = HashGenerator(SaveObjectJSON());
    std::string text = s.ToJson().dump(4);
    Debug::Log(text);
    PrefsFlush::NoteWrite(WriteFileAtomically(GetSavePath(), text));
}

void GPDataBase::LoadProgress() {
    auto path = GetSavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        SaveProgress();
        return;
    }
    std::string text;
    nlohmann::json j;
    std::string problem;
    if (!ReadFile(path, text))
        problem = "cannot be read";
    else if (ParseJson(text, j, problem))
        Current().FromJson(j, &problem);
    else
        problem = "not valid JSON: " + problem;
    if (!problem.empty()) {
        // Unreadable or of the wrong shape counts as tampered, but the file is kept for a look.
        Debug::LogWarning("Save file " + path.string() + " is damaged (" + problem +
                          "); kept aside as SavedGame.json.corrupt-<date>");
        // The damaged file must be moved before the reset, which writes a new file to the same
        // path.
        MoveAside(path, ".corrupt");
        ResetToDefaults();
    } else if (HashGenerator(SaveObjectJSON()) != Current().hashOfSaveData) {
        // The hash is taken from the values just loaded, not from the file's text, so spacing in
        // the file does not matter.
        ResetToDefaults();
    }
    Debug::Log("Game save file successfully loaded from: " + path.string());
}

void GPDataBase::DeleteProgress() {
    auto path = GetSavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::filesystem::remove(path, ec);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

void GPDataBase::OpenFile() {
    auto path = GetSavePath();
    if (!std::filesystem::exists(path)) return;
    Device::OpenLocalFile(path.string());
}

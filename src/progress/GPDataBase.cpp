#include "progress/GPDataBase.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"
#include "progress/SaveData.h"

namespace {
SaveData& Current() {
    if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
    return *SaveData::Instance;
}

void ResetToDefaults() {
    SaveData::Instance = std::make_unique<SaveData>();
    GPDataBase::SaveProgress();
    Debug::LogWarning("Save file modification detected, Resetting your progress !");
}
}  // namespace

std::filesystem::path GPDataBase::GetSavePath() { return PersistentData::File("SavedGame.json"); }

std::string GPDataBase::SaveObjectJSON() { return Current().SaveObjectCreator().ToJson().dump(4); }

std::string GPDataBase::HashGenerator(const std::string& text) { return Sha256Hex(text); }

void GPDataBase::SaveProgress() {
    SaveData& s = Current();
    s.hashOfSaveData = HashGenerator(SaveObjectJSON());
    std::string text = s.ToJson().dump(4);
    Debug::Log(text);
    WriteFileAtomically(GetSavePath(), text);
}

void GPDataBase::LoadProgress() {
    auto path = GetSavePath();
    if (!std::filesystem::exists(path)) {
        SaveProgress();
        return;
    }
    std::string text;
    nlohmann::json j;
    bool readable = ReadFile(path, text);
    if (readable) j = nlohmann::json::parse(text, nullptr, false);
    if (!readable || j.is_discarded() || !j.is_object()) {
        // An unreadable file counts as tampered: keep it aside, start from defaults.
        Debug::LogWarning("Save file " + path.string() + " cannot be parsed; kept as SavedGame.json.corrupt");
        MoveAside(path, ".corrupt");
        ResetToDefaults();
    } else {
        Current().FromJson(j);
        if (HashGenerator(SaveObjectJSON()) != Current().hashOfSaveData) ResetToDefaults();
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

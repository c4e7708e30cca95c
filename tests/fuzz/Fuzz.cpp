// Feeds every loader of outside input with mutated copies of the shipped files, for a bounded
// time, and fails on anything that escapes it: an exception, a crash, a sanitizer report.
// The mutations are seeded, so a failure is found again with the same seed.
//
//   tt_fuzz TARGET --seed N --seconds S CORPUS_FILE...
//
// A failing input is written to fuzz-TARGET-failure.bin in the working folder.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/automation/Script.h"
#include "content/LevelData.h"
#include "menus/MenuCatalog.h"
#include "platform/core/Log.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/RemoteConfigDocument.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServicesConfig.h"
#include "platform/storage/GameData.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/GPDataBase.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_set_death_callback(void (*callback)());
#endif

namespace {
namespace fs = std::filesystem;

fs::path g_folder;
std::string g_target;
std::string g_current;  // the input under test, written out if the process dies on it

void WriteInput(const std::string& bytes) {
    std::ofstream(fs::path("fuzz-" + g_target + "-failure.bin"), std::ios::binary) << bytes;
}

// Async-signal-safe enough: plain write() of a buffer prepared before the input ran.
char g_failurePath[512];
void DumpOnDeath() {
    const int fd = ::open(g_failurePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    (void)!::write(fd, g_current.data(), g_current.size());
    ::close(fd);
}
void OnSignal(int sig) {
    DumpOnDeath();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using Target = std::function<void(const std::string&)>;

// Each loader as the game calls it, from the file or text it would meet.
std::map<std::string, Target> Targets() {
    return {
        {"save",
         [](const std::string& in) {
             // The record carries over from case to case, as fields missing from a file do.
             WriteFile(GPDataBase::GetSavePath(), in);
             GPDataBase::LoadProgress();
         }},
        {"prefs",
         [](const std::string& in) {
             fs::remove(g_folder / "prefs.json.bak");
             WriteFile(g_folder / PlayerPrefs::kFileName, in);
             PlayerPrefs::Load();
             PlayerPrefs::Save();
         }},
        {"catalog",
         [](const std::string& in) {
             WriteFile(g_folder / "catalog.json", in);
             (void)MenuCatalog::Load(g_folder / "catalog.json");
         }},
        {"levels",
         [](const std::string& in) {
             WriteFile(g_folder / "levels.json", in);
             LevelData data;
             std::string error;
             LoadLevelData(data, error);
         }},
        {"services",
         [](const std::string& in) {
             WriteFile(g_folder / "services.json", in);
             ServicesConfig config;
             LoadServicesConfig(g_folder / "services.json", config);
         }},
        {"remote_config",
         [](const std::string& in) {
             std::map<std::string, std::string> values;
             std::string error;
             ParseRemoteConfigDocument(in, "fuzz", values, error);
         }},
        {"consent",
         [](const std::string& in) {
             WriteFile(g_folder / "consent.json", in);
             ServiceHub::Reset();
             (void)ConsentInformation::GetConsentStatus();
         }},
        {"script", [](const std::string& in) { (void)ParseScript(in, "fuzz.script"); }},
    };
}

// Tokens that have broken JSON readers before: overflows, wrong kinds, edges of the int range.
const char* const kTokens[] = {"1e999",  "-1e999", "1e39",  "2147483647", "2147483648", "-2147483649",
                               "4294967296", "null", "true", "\"\"",     "[]",         "{}",
                               "-0",     "0.5",    "1e-400", "\"\\u0000\"", "\"\\ud800\"", "9007199254740993",
                               "{\"int\":", "{\"float\":", "{\"string\":", "\"isUnlocked\"", "wait", "\n"};

class Mutator {
  public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}

    std::string Mutate(const std::vector<std::string>& corpus) {
        std::string s = corpus[Below(corpus.size())];
        const int edits = 1 + static_cast<int>(Below(8));
        for (int e = 0; e < edits; ++e) Edit(s, corpus);
        if (s.size() > 1 << 16) s.resize(1 << 16);
        return s;
    }

  private:
    // Somewhere a JSON value or a script word starts, so a swapped token keeps the file's shape.
    size_t ValueStart(const std::string& s) {
        for (int tries = 0; tries < 16 && !s.empty(); ++tries) {
            const size_t i = Below(s.size());
            const char before = i > 0 ? s[i - 1] : ' ';
            if ((before == ':' || before == ' ' || before == '[' || before == ',') && s[i] != ' ') return i;
        }
        return Below(s.size() + 1);
    }

    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    void Edit(std::string& s, const std::vector<std::string>& corpus) {
        const size_t at = Below(s.size() + 1);
        switch (Below(7)) {
            case 0:  // flip a bit
                if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
                break;
            case 1:  // any byte
                if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
                break;
            case 2:  // cut a run
                if (!s.empty()) s.erase(at, Below(std::min<size_t>(s.size() - std::min(at, s.size()), 64) + 1));
                break;
            case 3:  // repeat a run
                if (!s.empty()) {
                    const size_t from = Below(s.size());
                    s.insert(at, s.substr(from, Below(32) + 1));
                }
                break;
            case 4:  // a token in place of a value
            case 5: {
                const size_t at = ValueStart(s);
                const std::string token = kTokens[Below(std::size(kTokens))];
                // The whole value there: a quoted text with its quotes, else a number or word.
                size_t end = at;
                if (at < s.size() && s[at] == '"') {
                    end = s.find('"', at + 1);
                    end = end == std::string::npos ? s.size() : end + 1;
                } else {
                    while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '.' ||
                                              s[end] == '-' || s[end] == '+'))
                        ++end;
                }
                s.replace(at, end - at, token);
                break;
            }
            default: {  // splice with another file
                const std::string& other = corpus[Below(corpus.size())];
                s = s.substr(0, at) + other.substr(std::min(Below(other.size() + 1), other.size()));
            }
        }
    }

    std::mt19937_64 rng_;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tt_fuzz TARGET [--seed N] [--seconds S] CORPUS_FILE...\n";
        return 2;
    }
    g_target = argv[1];
    uint64_t seed = 1;
    double seconds = 2;
    if (const char* env = std::getenv("TT_FUZZ_SECONDS")) seconds = std::atof(env);
    std::vector<std::string> corpus;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else corpus.push_back(ReadAll(a));
    }
    auto targets = Targets();
    auto target = targets.find(g_target);
    if (target == targets.end() || corpus.empty()) {
        std::cerr << "tt_fuzz: unknown target '" << g_target << "' or no corpus\n";
        return 2;
    }

    // In memory where there is such a folder: the loaders flush what they write, and disks are slow.
    std::error_code shm;
    const fs::path base = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_folder = base / ("tt-fuzz-" + g_target + "-" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    PersistentData::SetRoot(g_folder);
    GameData::SetRoot(g_folder);
    Debug::SetLevel(LogLevel::Off);  // every bad input is logged; millions of lines help nobody
    std::snprintf(g_failurePath, sizeof g_failurePath, "fuzz-%s-failure.bin", g_target.c_str());
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) ::signal(sig, OnSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(DumpOnDeath);
#endif

    Mutator mutator(seed);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long cases = 0;
    // The corpus itself first: the shipped files must load cleanly too.
    for (size_t i = 0; std::chrono::steady_clock::now() < until || i < corpus.size(); ++i, ++cases) {
        g_current = i < corpus.size() ? corpus[i] : mutator.Mutate(corpus);
        try {
            target->second(g_current);
        } catch (const std::exception& e) {
            WriteInput(g_current);
            std::cerr << "fuzz " << g_target << ": case " << cases << " (seed " << seed
                      << ") escaped the loader: " << e.what() << "; input in " << g_failurePath << "\n";
            return 1;
        }
    }
    std::error_code ec;
    fs::remove_all(g_folder, ec);
    std::cout << "fuzz " << g_target << ": " << cases << " cases in " << seconds << " s (seed " << seed
              << "), 0 failures\n";
    return 0;
}

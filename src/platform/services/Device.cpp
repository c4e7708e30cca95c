/*
 * Reads the machine's memory and language, and hands web addresses or local files to an outside
 * opener. The memory figure is the override when one is set, else the system's, and the language
 * comes from the locale variables. Both open methods check their argument first, then pass it to
 * the replaceable launcher or, when none is set, to xdg-open in a detached process. The override
 * and the launcher are globals, so they hold until changed or cleared by Reset.
 */
#include "platform/services/Device.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace {
int g_memoryOverride = 0;
Device::UrlLauncher g_launcher;

// Double fork so the browser launcher is never our zombie; exec without a shell.
bool LaunchXdgOpen(const std::string& url) {
    // execvp wants writable char arrays ending in a null pointer, so both strings are local
    // copies. Building them before fork also keeps allocation out of the child.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Debug::LogError(std::string("Cannot open the address: fork failed: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv);
            // Reached only if execvp failed. _exit skips exit handlers and stdio flushing, which
            // would otherwise repeat the parent's buffered output.
            _exit(127);
        }
        // The child ends at once, orphaning the grandchild to be reaped by the system. Its exit
        // code tells the parent only whether the second fork worked, not whether xdg-open started.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is retried until the short-lived child is collected.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Keeps a hostile address from forging log lines.
std::string Printable(const std::string& text) {
    std::string out;
    // The unsigned type matters: as a signed char, a byte such as 0xC3 would be negative. A
    // newline comes out as \x0A.
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Only the text is lowered, so the prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

int Device::SystemMemoryMB() {
    if (g_memoryOverride > 0) return g_memoryOverride;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        Debug::LogWarning("Cannot read the installed memory; assuming 4096 MB");
        return 4096;
    }
    // Multiplies in 64 bits before dividing: 4194304 pages of 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}

void Device::SetSystemMemoryOverrideMB(int megabytes) {
    g_memoryOverride = megabytes > 0 ? megabytes : 0;
}

std::string Device::SystemLanguage() {
    static constexpr std::array<std::pair<std::string_view, const char*>, 30> kLanguages = {{
        {"af", "Afrikaans"}, {"ar", "Arabic"},   {"bg", "Bulgarian"},  {"ca", "Catalan"},
        {"cs", "Czech"},     {"da", "Danish"},   {"de", "German"},     {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},  {"et", "Estonian"},   {"fi", "Finnish"},
        {"fr", "French"},    {"he", "Hebrew"},   {"hu", "Hungarian"},  {"id", "Indonesian"},
        {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},     {"nl", "Dutch"},
        {"no", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"}, {"ro", "Romanian"},
        {"ru", "Russian"},   {"sv", "Swedish"},  {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"zh", "Chinese"},
    }};
    std::string_view locale;
    // The first variable that is set and not empty wins, so LC_ALL hides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale == "POSIX" || StartsWithNoCase(locale, "c."))
        return "English";
    // Cuts at the territory, encoding or modifier: "de_DE.UTF-8" becomes "de", hence German.
    // Without a separator the whole string is the code.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [iso, name] : kLanguages)
        if (code == iso) return name;
    return "Unknown";
}

bool Device::IsOpenableUrl(const std::string& url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = std::string_view(url).substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = std::string_view(url).substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    constexpr std::string_view kRefused = "\"'`$;|<>\\(){}^";
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || kRefused.find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

bool Device::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning("Refused to open \"" + Printable(url) +
                          "\": only plain http and https addresses are opened");
        return false;
    }
    Debug::Log("Opening " + url);
    return g_launcher ? g_launcher(url) : LaunchXdgOpen(url);
}

bool Device::OpenLocalFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload returns false on a file-system error instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        Debug::LogWarning("Refused to open \"" + Printable(path) + "\": not an existing file");
        return false;
    }
    Debug::Log("Opening " + path);
    return g_launcher ? g_launcher(path) : LaunchXdgOpen(path);
}

void Device::SetUrlLauncher(UrlLauncher launcher) {
    g_launcher = std::move(launcher);
}

void Device::Reset() {
    g_memoryOverride = 0;
    g_launcher = nullptr;
}

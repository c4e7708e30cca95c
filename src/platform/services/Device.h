#pragma once
// Facts about the machine and the one outside action the game takes: opening
// a web page.
#include <functional>
#include <string>

class Device {
  public:
    // Installed memory in MB, from the system, unless overridden (--ram-mb, tests).
    static int SystemMemoryMB();
    // A value of 0 or less goes back to the system's figure.
    static void SetSystemMemoryOverrideMB(int megabytes);

    // The system language's English name ("English", "German", ...; "Unknown"),
    // from LC_ALL, LC_MESSAGES or LANG.
    static std::string SystemLanguage();

    // Opens an http or https address in the desktop's browser. Anything else,
    // and any address with whitespace, control characters, non-ASCII bytes or
    // the characters  " ' ` $ ; | < > \ ( ) { } ^  is refused with a log line.
    // No shell is involved: xdg-open gets the address as its one argument.
    static bool OpenUrl(const std::string& url);
    // Opens one of the game's own files (a development aid): it must be an existing
    // regular file; it reaches xdg-open as its one argument, again without a shell.
    static bool OpenLocalFile(const std::string& path);
    static bool IsOpenableUrl(const std::string& url);

    // Tests replace the launcher so nothing is really opened; an empty one
    // restores xdg-open.
    using UrlLauncher = std::function<bool(const std::string& url)>;
    static void SetUrlLauncher(UrlLauncher launcher);

  private:
    friend class ServiceHub;
    static void Reset();
};

#pragma once
// Clips kept by name, for sounds made in code. The game adds each clip's recipe at start; the
// first Get of a name makes the clip and later ones share that copy, so code anywhere can ask
// for a sound by its name without knowing who makes it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class ClipLibrary {
  public:
    using Maker = std::function<std::shared_ptr<AudioClip>()>;

    // `loops`: the clip is made to be played looping (it has no seam). Adding a name again
    // replaces its recipe; the next Get makes the clip afresh.
    static void Add(const std::string& name, Maker make, bool loops);
    // Null with a warning (once per name) for a name never added.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static bool Loops(std::string_view name);
    // In the order they were added.
    static std::vector<std::string> Names();
};

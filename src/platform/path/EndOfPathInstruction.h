#pragma once
// What a distance past either end of a path means.
enum class EndOfPathInstruction {
    Loop = 0,     // start over (a closed path runs on round; an open one jumps back to its start)
    Reverse = 1,  // turn back and forth between the ends
    Stop = 2,     // stay at the end
};

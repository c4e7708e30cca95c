#pragma once
// Work that other threads hand to the game thread. The frame loop drains the
// queue once per frame, right after input, so every completion runs on the
// main thread between two frames.
#include <functional>

class MainThread {
public:
    // Safe from any thread.
    static void Post(std::function<void()> work);
    // Main thread only: runs everything posted so far, in posting order.
    static void Drain();
    static bool IsMainThread();
    // Marks the calling thread as the game thread (done once at start).
    static void BindToCurrentThread();
};

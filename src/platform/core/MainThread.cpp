/*
 * Keeps a mutex-guarded queue of callbacks that other threads fill and the main thread empties in
 * batches.
 */
#include "platform/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::thread::id g_mainId = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Swapping lets the batch run unlocked, so work can call Post without deadlock; what it
        // posts waits for the next Drain.
        batch.swap(g_queue);
    }
    for (auto& work : batch) work();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_mainId; }

void MainThread::BindToCurrentThread() { g_mainId = std::this_thread::get_id(); }

#pragma once
// An ordered list of callables: scene-bound event lists (button clicks, trigger
// events) and static notifications alike. Raising walks a snapshot, so a
// listener may add or remove listeners (itself included) while it runs.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class EventList {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener fn) {
        ListenerId id = nextId_++;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [id](const Entry& e) { return e.id == id; }),
                       entries_.end());
    }
    void RemoveAllListeners() { entries_.clear(); }
    int ListenerCount() const { return static_cast<int>(entries_.size()); }
    bool HasListeners() const { return !entries_.empty(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }

    // Static-notification spelling of the same operations.
    ListenerId Subscribe(Listener fn) { return AddListener(std::move(fn)); }
    void Unsubscribe(ListenerId id) { RemoveListener(id); }
    void Raise(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

template <class... Args>
using Notification = EventList<Args...>;

#pragma once
// A callback list as the SDKs expose them: listeners are added and removed by id
// and raised in the order they were added. Raising works on a snapshot, so a
// listener may add or remove listeners (itself included) while it runs.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ServiceEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int AddListener(Handler handler) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(handler)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }

    void Raise(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) e.handler(args...);
    }

  private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

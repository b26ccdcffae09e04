#pragma once
// Multicast callback list. A raise calls the handlers subscribed when it began: one removed
// during the raise is still called, one added is not. Raising with no handler does nothing.
// Handlers added with an object and a member function can be removed by the same pair;
// Subscribe returns a handle that removes its handler when it goes out of scope.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& o) noexcept : remove_(std::move(o.remove_)) { o.remove_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            remove_ = std::move(o.remove_);
            o.remove_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    void Reset() {
        if (remove_) {
            auto r = std::move(remove_);
            remove_ = nullptr;
            r();
        }
    }
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    // Copying an event gives an empty one: handlers belong to one list.
    Event(const Event&) : state_(std::make_shared<State>()) {}
    Event& operator=(const Event&) { return *this; }

    // Identity for removal: the object and the member function.
    template <class T>
    void AddListener(T* object, void (T::*method)(Args...)) {
        auto h = std::make_shared<Handler>();
        h->owner = object;
        h->key = KeyOf(method);
        h->callback = [object, method](Args... a) { (object->*method)(a...); };
        state_->handlers.push_back(std::move(h));
    }
    template <class T>
    void RemoveListener(T* object, void (T::*method)(Args...)) {
        auto key = KeyOf(method);
        auto& hs = state_->handlers;
        for (auto it = hs.begin(); it != hs.end(); ++it) {
            if ((*it)->owner == object && (*it)->key == key) {
                hs.erase(it);
                return;
            }
        }
    }
    // Removes every handler registered with this object.
    void RemoveListenersOf(const void* object) {
        if (!object) return;
        std::erase_if(state_->handlers, [object](auto& h) { return h->owner == object; });
    }

    // A plain callback with an id; Remove(id) or let the returned handle go.
    [[nodiscard]] Subscription Subscribe(Callback cb) {
        int id = AddCallback(std::move(cb));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) RemoveFrom(*s, id);
        });
    }
    int AddCallback(Callback cb) {
        auto h = std::make_shared<Handler>();
        h->id = ++state_->nextId;
        h->callback = std::move(cb);
        state_->handlers.push_back(h);
        return h->id;
    }
    void Remove(int id) { RemoveFrom(*state_, id); }
    void Clear() { state_->handlers.clear(); }

    void Raise(Args... args) const {
        if (state_->handlers.empty()) return;
        auto snapshot = state_->handlers;
        for (auto& h : snapshot) h->callback(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t Count() const { return state_->handlers.size(); }
    bool Empty() const { return state_->handlers.empty(); }

private:
    struct Handler {
        const void* owner = nullptr;
        std::vector<unsigned char> key;
        int id = 0;
        Callback callback;
    };
    struct State {
        std::vector<std::shared_ptr<Handler>> handlers;
        int nextId = 0;
    };
    template <class M>
    static std::vector<unsigned char> KeyOf(M method) {
        std::vector<unsigned char> k(sizeof(M));
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    static void RemoveFrom(State& s, int id) {
        auto it = std::find_if(s.handlers.begin(), s.handlers.end(), [id](auto& h) { return h->id == id; });
        if (it != s.handlers.end()) s.handlers.erase(it);
    }
    std::shared_ptr<State> state_;
};

} // namespace engine

#pragma once
// A widget's event (Button.onClick, Slider.onValueChanged...). Listeners added from code
// are removed by RemoveListener (same object and method, or the id AddListener returned)
// or all at once by RemoveAllListeners. Persistent listeners are the ones a scene builder
// wires as part of the widget's data: RemoveAllListeners leaves them, and they run first.
// Invoke uses the listener lists as they were when it began.
#include <functional>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    int AddListener(std::function<void(Args...)> callback) { return runtime_.AddCallback(std::move(callback)); }
    template <class T> void AddListener(T* object, void (T::*method)(Args...)) { runtime_.AddListener(object, method); }
    template <class T> void RemoveListener(T* object, void (T::*method)(Args...)) {
        runtime_.RemoveListener(object, method);
    }
    void RemoveListener(int id) { runtime_.Remove(id); }
    void RemoveAllListeners() { runtime_.Clear(); }

    int AddPersistentListener(std::function<void(Args...)> callback) {
        return persistent_.AddCallback(std::move(callback));
    }
    void RemovePersistentListener(int id) { persistent_.Remove(id); }

    void Invoke(Args... args) const {
        persistent_.Raise(args...);
        runtime_.Raise(args...);
    }
    int GetListenerCount() const { return int(runtime_.Count() + persistent_.Count()); }

private:
    Event<Args...> persistent_;
    Event<Args...> runtime_;
};

} // namespace engine

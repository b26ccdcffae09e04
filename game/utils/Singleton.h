#pragma once
// Base of the run-long components that exist once (the data root and the other services the
// first scene creates). The first copy to wake becomes Instance and survives scene loads; a
// copy that wakes while one exists destroys its own scene object, so a scene can carry its
// own copy for when it is started directly.
//
// A derived class that overrides Awake calls Singleton<T>::Awake() first and does nothing
// more unless IsInstance() holds (the doomed copy still receives its callbacks until the end
// of the frame).
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Fernwick::Utils {

template <class T>
class Singleton : public engine::Component {
public:
    // Null before the first copy wakes and after it is destroyed.
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* existing = instance_.Get(); existing && existing != self) {
            engine::Destroy(&gameObject());
            return;
        }
        instance_ = engine::WeakRef<T>(self);
        engine::DontDestroyOnLoad(&gameObject());
    }

    void OnDestroy() override {
        if (IsInstance()) instance_ = engine::WeakRef<T>();
    }

protected:
    bool IsInstance() const { return instance_.Get() == static_cast<const Component*>(this); }

private:
    static inline engine::WeakRef<T> instance_;
};

} // namespace Fernwick::Utils

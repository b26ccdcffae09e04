#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_) return;
    // At once, even inside a build whose OnDisable calls wait: a disabled component runs no routine.
    if (!value) gameObject_->engine().StopAllRoutines(this);
    gameObject_->engine().Sync(this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string n = status == 0 && d ? d.get() : mangled;
    // Namespaces make log lines long; keep the class name.
    auto pos = n.rfind("::");
    return pos == std::string::npos ? n : n.substr(pos + 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return gameObject_->engine().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) gameObject_->engine().StopRoutine(handle);
    handle = {};
}
void Component::StopAllRoutines() { gameObject_->engine().StopAllRoutines(this); }

} // namespace engine

#pragma once
// A loaded scene: a name and the objects that belong to it. The engine owns the objects.
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Objects of this scene with no parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    class Engine* engine_ = nullptr;
};

// Progress of an asynchronous scene load or unload, polled each frame.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    std::string sceneName;
};

} // namespace engine

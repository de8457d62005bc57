#pragma once
// Scenes: a registry of scene builders by name and build index, asynchronous loading with a
// progress value, the active scene, and a persistent scene for objects kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }
    /// Objects of this scene in creation order (roots and children).
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int objectCount() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string _name;
    int _buildIndex;
    bool _loaded = false;
};

/// The progress of an asynchronous scene load: 0 .. 0.9 while loading, 1 when done.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    /// While false, the load stops at 0.9 and the scene is not switched.
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    Signal<> completed;

private:
    friend class Engine;
    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
    std::string _scene;
};

struct SceneManager {
    using Builder = std::function<void(Scene&)>;
    /// Registers a scene builder; build indices follow the order of registration.
    static void AddScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    /// The registered scene names, in build-index order.
    static std::vector<std::string> SceneNames();
    static Scene& GetActiveScene();
    /// Starts loading; the switch happens at the end of a later frame (about ten frames).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Switches at the end of this frame.
    static void LoadScene(const std::string& name);
    /// Fired after a scene has been built and its objects awoken.
    static Signal<Scene&>& sceneLoaded();
};

}  // namespace engine

#pragma once
// The shape every façade of a platform service shares: one instance for the app's life (created
// by the loading scene, kept across scene loads; a second copy destroys itself), the service
// read from GameServices when it wakes, and a null service when the app has none, which the
// façade treats as "not available" rather than an error.
//
//   class NotificationManager : public ServiceFacade<NotificationManager, platform::LocalNotifications,
//                                                    &GameServices::notifications> { ... };
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

template <class Self, class Service, Service* (*Lookup)()>
class ServiceFacade : public engine::Component {
public:
    static inline engine::Ref<Self> Instance;

    void Awake() override {
        if (!engine::ClaimInstance(Instance, static_cast<Self*>(this), true)) return;
        _service = Lookup();
        OnServiceFound();
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }

    /// The platform service, or null when the app has none.
    Service* service() const { return _service; }

protected:
    /// Called once the instance is claimed and the service looked up (the façade's own Awake).
    virtual void OnServiceFound() {}

private:
    Service* _service = nullptr;
};

}  // namespace game

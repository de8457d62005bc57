#pragma once
// The game's façade over the push sender: posts a message to one device over the push service's
// HTTP interface. The server key and the endpoint are settings of the app's services (the key is
// never logged or shown); while either is empty nothing is sent. Created by the loading scene;
// nothing in the game sends a message by itself (NotificationManager::SendPushNotification).
#include <functional>

#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"
#include "platform/Push.h"

namespace game {

class PushNotificationSender : public ServiceFacade<PushNotificationSender, platform::PushSender, &GameServices::pushSender> {
public:
    /// Sends the message; writes "Уведомление успешно отправлено!" when the service took it, else
    /// "Ошибка отправки уведомления: <status>" and the answer. `answered` (when given) runs on the
    /// main thread with the result.
    void SendNotificationAsync(const platform::PushNotification& message,
                               std::function<void(const platform::PushSendResult&)> answered = {});
};

}  // namespace game

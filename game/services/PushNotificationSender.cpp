/*
 * Passes a message to the platform's push sender, logs the outcome and then hands the result to
 * the caller's callback. Without a sender it logs a warning and returns, and the callback does not
 * run.
 */
#include "game/services/PushNotificationSender.h"

#include "engine/Log.h"

namespace game {

void PushNotificationSender::SendNotificationAsync(const platform::PushNotification& message,
                                                   std::function<void(const platform::PushSendResult&)> answered) {
    platform::PushSender* sender = service();
    if (!sender) {
        engine::Debug::LogWarning("Push: this app has no push sender");
        return;
    }
    sender->Send(message, [answered = std::move(answered)](platform::PushSendResult result) {
        if (result.ok()) {
            engine::Debug::Log("Уведомление успешно отправлено!");
        } else {
            engine::Debug::LogWarning("Ошибка отправки уведомления: {}", result.status);
            engine::Debug::LogWarning("{}", result.error.empty() ? result.body : result.error);
        }
        // The callback defaults to an empty function, and calling an empty std::function throws.
        if (answered) answered(result);
    });
}

}  // namespace game

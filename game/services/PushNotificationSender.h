#pragma once
// The game's façade over the push sender. Created by the loading scene; nothing is sent until the
// sender's server key and endpoint are set, which come with the notifications of the game.
#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class PushSender;
}

namespace game {

class PushNotificationSender : public ServiceFacade<PushNotificationSender, platform::PushSender, &GameServices::pushSender> {};

}  // namespace game

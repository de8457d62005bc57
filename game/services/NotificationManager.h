#pragma once
// The game's façade over the local notifications (channels, schedule, the leave reminder). Created
// by the loading scene; its requests come with the notifications of the game.
#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class LocalNotifications;
}

namespace game {

class NotificationManager : public ServiceFacade<NotificationManager, platform::LocalNotifications, &GameServices::notifications> {};

}  // namespace game

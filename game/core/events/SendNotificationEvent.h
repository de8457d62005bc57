/*
 * Bundles title, text, delay in seconds and kind for one request. Both strings are moved in, so
 * the event owns them; the title is fixed after construction, while the other fields stay
 * changeable.
 */
#pragma once
// Schedule a local notification after the delay.
#include <string>
#include <utility>

#include "game/core/IEvent.h"
#include "game/core/TypeNotication.h"

namespace game {

struct SendNotificationEvent : IEvent {
    SendNotificationEvent(std::string titleNotification, std::string textNotification, double delayShowSeconds, game::TypeNotication typeNotification)
        : TitleNotification(std::move(titleNotification)), TextNotification(std::move(textNotification)), DelayShowSeconds(delayShowSeconds), TypeNotification(typeNotification) {}

    const std::string TitleNotification;
    std::string TextNotification;
    double DelayShowSeconds;
    game::TypeNotication TypeNotification;
};

}  // namespace game

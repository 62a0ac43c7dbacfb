/*
 * Holds the one broker behind the header's templates. While it is null, before Init or after
 * Dispose, publishing does nothing and subscribing only logs.
 */
#include "game/core/GameEvents.h"

#include <string>

#include "engine/core/Log.h"

std::shared_ptr<MessageBroker> GameEvents::broker;

void GameEvents::Init() {
    // A Stream taken earlier keeps the old broker alive, and handlers added through it miss what
    // is published from here on.
    broker = std::make_shared<MessageBroker>();
}

bool GameEvents::IsInitialized() {
    return static_cast<bool>(broker);
}

void GameEvents::Dispose() {
    broker.reset();
}

void GameEvents::ReportSubscribeBeforeInit() {
    engine::Log::Assert("GameEvents: a subscription was made before GameEvents::Init; it receives nothing");
}

namespace gameevents_detail {
void ReportHandlerFailure(const char* typeName, const char* what) {
    engine::Log::Error(std::string("GameEvents: a handler of ") + typeName + " failed: " + what);
}
}  // namespace gameevents_detail

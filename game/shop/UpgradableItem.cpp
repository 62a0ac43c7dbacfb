#include "game/shop/UpgradableItem.h"

#include "engine/resources/Sprite.h"

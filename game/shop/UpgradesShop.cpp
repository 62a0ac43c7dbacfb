/*
 * Switches a shop's two object lists in opposite directions, passing over null references.
 */
#include "game/shop/UpgradesShop.h"

#include "engine/resources/Sprite.h"

void UpgradesShop::ShowStoreObjects(bool storeOpen) {
    for (const auto& object : hideObjects)
        if (object) object->SetActive(storeOpen);
    for (const auto& object : showObjects)
        if (object) object->SetActive(!storeOpen);
}

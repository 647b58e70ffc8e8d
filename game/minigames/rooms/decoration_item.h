// DecorationItem: a syrup bottle or salt shaker in the doll-house kitchen. Picked up, it
// tips over (160 degrees) and pours: particles and sound from the start. Let go, it stands
// up again back at its place. Both kinds behave alike.
#pragma once

#include "minigames/rooms/tool_item.h"
#include "toy/scene/field_traits.h"

class DecorationItem : public ToolItem {
    TOY_TYPE(DecorationItem)

public:
    enum class ItemType { Syrup = 0, Salero = 1 };
    static constexpr float TIPPED_ANGLE = 160;

    void describe(toy::Describe& d) override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    ItemType itemType = ItemType::Syrup;
};

TOY_ENUM_NAMES(DecorationItem::ItemType, "Syrup", "Salero");

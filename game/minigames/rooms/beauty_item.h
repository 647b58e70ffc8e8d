// BeautyItem: a brush, face brush or hair dryer in the doll-house rooms. It sparkles and
// sounds while over a princess's face (a trigger tagged FACE_TAG), held or not; the hair
// dryer blows from the moment it is picked up until it is let go. Let go, it jumps back.
#pragma once

#include "minigames/rooms/tool_item.h"
#include "toy/scene/field_traits.h"

class BeautyItem : public ToolItem {
    TOY_TYPE(BeautyItem)

public:
    enum class ItemType { Brush = 0, FaceBrush = 1, HairDryer = 2 };
    static constexpr const char* FACE_TAG = "Respawn";

    void describe(toy::Describe& d) override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTriggerEnter(toy::Collider2D& other) override;
    void onTriggerExit(toy::Collider2D& other) override;

    ItemType itemType = ItemType::Brush;
};

TOY_ENUM_NAMES(BeautyItem::ItemType, "Brush", "FaceBrush", "HairDryer");

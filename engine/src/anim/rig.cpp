/*
 * Writes a pose onto the transforms and sprite renderers of a list of parts, relative to the rest
 * recorded for each. Position is added to rest, scale multiplied and rotation composed, while
 * alpha replaces the renderer's own. Part indices follow the order of add and must match those of
 * the pose.
 */
#include "toy/anim/rig.h"

#include "toy/scene/scene_object.h"

namespace toy {

Rig::Rest Rig::restOf(Transform& transform) {
    Rest rest{transform.localPosition(), transform.localRotation(), transform.localScale(), 1};
    if (auto* renderer = transform.getComponent<SpriteRenderer>()) rest.alpha = renderer->color().a;
    return rest;
}

// A null transform is accepted and still takes up an index, so the numbering of later parts holds;
// apply skips such a part.
int Rig::add(Transform* transform, const Rest& rest) {
    Part part;
    part.transform = transform;
    if (transform) part.renderer = transform->getComponent<SpriteRenderer>();
    part.rest = rest;
    parts_.push_back(part);
    return int(parts_.size()) - 1;
}

// Alpha is absolute in apply, so its starting value must be the part's rest alpha and not the
// neutral 1; otherwise a half-transparent part would turn opaque once its key ends.
void Rig::restPose(Pose& pose) const {
    pose.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i)
        pose.setBase(int(i), AnimProperty::Alpha, parts_[i].rest.alpha);
}

void Rig::apply(const Pose& pose) {
    using P = AnimProperty;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        const uint8_t keyed = pose.keyedMask(int(i));
        const uint8_t touched = keyed | part.lastKeyed;
        // Recorded before the early exits, so a property that stops being keyed is reset once and
        // then left alone for other code to change.
        part.lastKeyed = keyed;
        if (!touched) continue;
        Transform* t = part.transform.get();
        if (!t) continue;
        const Rest& rest = part.rest;
        // A property keyed now takes the pose's value; one keyed only last time goes back to rest.
        auto value = [&](P p) { return pose.value(int(i), p); };
        auto has = [&](P p) { return (touched & Pose::bit(p)) != 0; };
        if (has(P::X) || has(P::Y)) {
            // Starting from the current position keeps z and an untouched axis as other code left
            // them.
            Vec3 position = t->localPosition();
            if (has(P::X)) position.x = rest.position.x + value(P::X);
            if (has(P::Y)) position.y = rest.position.y + value(P::Y);
            t->setLocalPosition(position);
        }
        if (has(P::Rotation)) t->setLocalRotation(rest.rotation * quatFromZ(value(P::Rotation)));
        if (has(P::ScaleX) || has(P::ScaleY)) {
            Vec3 scale = t->localScale();
            if (has(P::ScaleX)) scale.x = rest.scale.x * value(P::ScaleX);
            if (has(P::ScaleY)) scale.y = rest.scale.y * value(P::ScaleY);
            t->setLocalScale(scale);
        }
        if (has(P::Alpha))
            if (SpriteRenderer* renderer = part.renderer.get())
                renderer->setColor(renderer->color().withAlpha(value(P::Alpha)));
    }
}

}  // namespace toy

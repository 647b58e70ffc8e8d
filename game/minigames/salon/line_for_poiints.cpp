/*
 * Draws a line whose points glide after a list of bones, with one smoothed position and one
 * velocity kept per bone.
 */
#include "minigames/salon/line_for_poiints.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(LineForPoiints);

void LineForPoiints::describe(toy::Describe& d) { d.field("HairBones", HairBones).field("speed", speed); }

void LineForPoiints::onCreate() {
    line = getComponent<toy::LineRenderer>();
    if (!line) {
        toy::log::error("LineForPoiints on '", object().path(), "': no LineRenderer; nothing is drawn");
        return;
    }
    // The line and both arrays are sized here only, so `HairBones` must not grow afterwards.
    // Points start at the origin; one whose bone is missing stays there.
    line->setPositionCount(int(HairBones.size()));
    segmentPoses.assign(HairBones.size(), toy::Vec3(0));
    segmentV.assign(HairBones.size(), toy::Vec3(0));
    for (size_t i = 0; i < HairBones.size(); ++i)
        if (!HairBones[i])
            toy::log::warning("LineForPoiints on '", object().path(), "': bone ", i, " is missing");
}

void LineForPoiints::onUpdate() {
    if (!line) return;
    const float dt = world().deltaTime();
    // The smoothing time is `speed` frames long, so a larger value makes points lag more.
    for (size_t i = 0; i < HairBones.size(); ++i)
        if (const toy::Transform* bone = HairBones[i].get())
            segmentPoses[i] = toy::smoothDamp(segmentPoses[i], bone->position(), segmentV[i], speed * dt, dt);
    line->setPositions(segmentPoses);
}

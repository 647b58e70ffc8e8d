// LineForPoiints: a line whose points trail behind a list of bone transforms, one point per
// bone, each eased towards its bone every frame (the points start at the origin and sweep
// in). A missing bone is one warning at creation; its point stays where it is.
#pragma once

#include <vector>

#include "toy/core/math.h"
#include "toy/render/line_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

class LineForPoiints : public toy::Behaviour {
    TOY_TYPE(LineForPoiints)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    std::vector<toy::Ref<toy::Transform>> HairBones;
    float speed = 4;
    toy::Ref<toy::LineRenderer> line;
    std::vector<toy::Vec3> segmentPoses;
    std::vector<toy::Vec3> segmentV;
};

/*
 * Checks an object that travels along waypoints, either circling back to the first or jumping
 * there after the last. Speed 10 at 0.01 s a frame gives 0.1 units a step, and the triangle's
 * sides of 4, 3 and 5 units turn into 40, 30 and 50 steps. One extra frame is spent on the first
 * waypoint before the travel starts, which is why many step counts are one higher than the
 * distance suggests. `currentWayPoint` is the waypoint being headed for, not the last one reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "motion/follow_points.h"
#include "toy/testing/harness.h"

namespace {

using Travel = FollowPoints::TypeTravel;

class FollowPointsTest : public ::testing::Test {
protected:
    FollowPointsTest() : h({.frameStep = 0.01f}) {}

    // Waypoints on a 4 x 3 right triangle: 4, 3 and 5 units apart, each with a z of its own.
    std::vector<toy::Ref<toy::Transform>> triangle() {
        // The z values differ from each other and from the traveller's 1, so a waypoint's z
        // leaking into the movement would be noticed.
        const toy::Vec3 corners[] = {{0, 0, 7}, {4, 0, -2}, {4, 3, 9}};
        std::vector<toy::Ref<toy::Transform>> points;
        for (const toy::Vec3& p : corners) {
            toy::SceneObject* o = h.world().createObject("Point");
            o->transform().setPosition(p);
            points.push_back(&o->transform());
        }
        return points;
    }

    // A traveller made at (10, 10, 1) with `points`; started by the first step.
    FollowPoints* traveller(std::vector<toy::Ref<toy::Transform>> points, Travel travel = Travel::Circle,
                            bool playOnAwake = true) {
        toy::SceneObject* o = h.world().createObject("Boat");
        o->transform().setPosition({10, 10, 1});
        o->setActive(false);  // so that the fields are set when it is created
        auto* f = o->addComponent<FollowPoints>();
        f->points = std::move(points);
        f->typeTravel = travel;
        f->speed = 10;
        f->playOnAwake = playOnAwake;
        // The callback counts into the fixture's member, so a test that makes several travellers
        // has to set the count back to 0 itself.
        f->setOnCompleteCallback([this] { ++completions; });
        o->setActive(true);
        return f;
    }

    toy::Vec3 at(FollowPoints* f) { return f->transform().position(); }

    toy::testing::Harness h;
    int completions = 0;
};

TEST_F(FollowPointsTest, FewerThanTwoWaypointsNeverMove) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        auto points = triangle();
        // Cut down to no waypoint and then to one. The traveller must stay where it was made, not
        // even jumping to the single waypoint, and `isPlay` must be false although it was asked to
        // play at once.
        points.resize(count);
        FollowPoints* f = traveller(points);
        h.step(100);
        EXPECT_EQ(at(f), toy::Vec3(10, 10, 1));
        EXPECT_FALSE(f->isPlay);
        h.world().destroy(&f->object());
    }
}

TEST_F(FollowPointsTest, VisitsTheWaypointsInOrderAtItsSpeed) {
    struct Case {
        Travel travel;
        // Waypoints reached, in order, over 1.3 s of travel (12 units at 10 a second).
        std::vector<int> visits;
        bool travelsBackToTheFirst;
    };
    // The circle takes 4 + 3 + 5 = 12 units, so it is back at waypoint 0 after 1.2 s. The restart
    // jumps from waypoint 2 to 0 after 7 units and then covers the first 4 again, so it also
    // reaches waypoint 1 before the 1.3 s are up.
    const Case cases[] = {{Travel::Circle, {0, 1, 2, 0}, true}, {Travel::Restart, {0, 1, 2, 0, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.travel));
        completions = 0;
        FollowPoints* f = traveller(triangle(), c.travel);
        std::vector<int> visits;
        bool seenBetweenLastAndFirst = false;
        int last = -1;
        for (int frame = 0; frame < 130; ++frame) {
            const toy::Vec3 before = at(f);
            h.step();
            const toy::Vec3 now = at(f);
            EXPECT_FLOAT_EQ(now.z, 1) << "z stays as it was at creation";
            // A change of target means the previous target was just reached, so that one is
            // recorded. In the first frame there is no previous one and the starting waypoint 0 is
            // noted: targets 1, 2, 0, 1 give the visits 0, 1, 2, 0.
            if (f->currentWayPoint != last) {
                visits.push_back(last == -1 ? 0 : last);
                last = f->currentWayPoint;
            }
            // A normal frame moves at most 0.1. Frame 0 is left out because it holds the jump from
            // (10, 10) to the first waypoint.
            if (frame > 0 && glm::distance(before, now) > 0.1f + 1e-4f) {
                EXPECT_EQ(visits.back(), 2) << "only the restart jumps, from the last waypoint";
            }
            // Off the two legs: on the way from the last waypoint back to the first.
            if (now.y > 0.05f && now.x < 3.95f) seenBetweenLastAndFirst = true;
        }
        EXPECT_EQ(visits, c.visits);
        EXPECT_EQ(seenBetweenLastAndFirst, c.travelsBackToTheFirst);
        // Both kinds of travel finish one round in this time and have not finished a second, so
        // the callback has run once.
        EXPECT_EQ(completions, 1);
        h.world().destroy(&f->object());
        h.step();
    }
}

TEST_F(FollowPointsTest, StartsOnTheFirstWaypointAndTakesDistanceOverSpeed) {
    FollowPoints* f = traveller(triangle());
    h.step();
    EXPECT_EQ(at(f), toy::Vec3(0, 0, 1)) << "jumps to the first waypoint at the kept z";
    h.step(40);
    EXPECT_EQ(f->currentWayPoint, 2) << "4 units at 10 a second";
    EXPECT_NEAR(at(f).x, 4, 1e-5f);
    // 29 steps are 2.9 of the 3 units, so the target has not changed yet; the next step completes
    // the leg.
    h.step(29);
    EXPECT_EQ(f->currentWayPoint, 2);
    h.step();
    EXPECT_EQ(f->currentWayPoint, 0) << "then 3 units";
}

TEST_F(FollowPointsTest, TurnsToFaceWhereItGoes) {
    FollowPoints* f = traveller(triangle());
    // One step for the start, 40 for the first leg and 27 of the 30 on the second, which leads
    // straight up and so has a heading of 90 degrees.
    h.step(68);  // most of the leg going up: the turn eases in over a few frames
    EXPECT_NEAR(f->angle, 90, 1e-3f);
    EXPECT_NEAR(f->transform().eulerAngles().z, 90, 1);

    FollowPoints* level = traveller(triangle());
    level->followWithAngle = false;
    // The same point on the same leg, but without the turning the object must still be level.
    h.step(68);
    EXPECT_FLOAT_EQ(level->transform().eulerAngles().z, 0);
}

TEST_F(FollowPointsTest, StopPlayResetAndNewPoints) {
    FollowPoints* f = traveller(triangle(), Travel::Circle, false);
    h.step(20);
    EXPECT_EQ(at(f), toy::Vec3(0, 0, 1)) << "placed, not travelling";
    f->Play();
    h.step(21);  // the first frame takes it from the first waypoint it sits on
    // 21 steps, less the one spent on the first waypoint, move it 20 times 0.1 = 2 units.
    EXPECT_NEAR(at(f).x, 2, 1e-4f);
    f->Stop();
    h.step(20);
    EXPECT_NEAR(at(f).x, 2, 1e-4f);
    f->Reset();
    // `Reset` goes back to the place the traveller had at creation, not to the first waypoint, and
    // does so without a step.
    EXPECT_EQ(at(f), toy::Vec3(10, 10, 1));

    auto points = triangle();
    // Dropping the first corner leaves (4, 0) and (4, 3), a single leg of 3 units.
    points.erase(points.begin());
    f->setPoints(points);
    EXPECT_EQ(at(f), toy::Vec3(4, 0, 1)) << "new points start again at the first";
    f->setSpeed(20);
    f->Play();
    // At speed 20 a step is 0.2 units, so the leg takes 15 steps, plus the one on the first
    // waypoint. After 15 the target is still waypoint 1, and the 16th reaches it.
    h.step(15);
    EXPECT_EQ(f->currentWayPoint, 1);
    h.step();
    EXPECT_EQ(f->currentWayPoint, 0) << "3 units at 20 a second";
}

TEST_F(FollowPointsTest, AMissingWaypointStopsTheTravelWithOneLine) {
    auto points = triangle();
    // `points` keeps its three entries. The middle reference just stops being valid, so the list
    // is long enough to start with and the gap is met only when waypoint 1 is due.
    h.world().destroy(&points[1]->object());
    h.step();
    FollowPoints* f = traveller(points);
    h.step(20);
    EXPECT_FALSE(f->isPlay);
    // It was placed on the first waypoint before it stopped. The 20 steps also show that the
    // message is logged once and not in every frame.
    EXPECT_EQ(at(f), toy::Vec3(0, 0, 1));
    EXPECT_EQ(h.log().count("waypoint 1 is missing"), 1);
}

}  // namespace

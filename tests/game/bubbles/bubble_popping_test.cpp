#include <gtest/gtest.h>

#include "game/bubbles/bubble_field.h"
#include "minigames/bubbles/fall_bubble.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/world.h"

namespace bubbles_test {
namespace {

// An ordinary kind, neither bomb nor rainbow, so a hit on it brings in no special rule.
constexpr int kPlain = 3;
constexpr int kBomb = ElementoAleatorioSprite::BALL_BOMB;
constexpr int kRainbow = ElementoAleatorioSprite::BALL_SPECIAL;

TEST(BubblePopping, AHitDropsTheBubbleAndTheColumnBelowItWithAPopEach) {
    struct Case {
        const char* what;
        std::vector<float> rows;
        int hitRow;
        int wantFalling;
    };
    // Reach is measured from bubble to bubble, not from the ball. In the last case the third row
    // hangs 0.95 below the second, but the second is 1.6 below the hit and stays, so the chain
    // stops and one bubble falls.
    const Case cases[] = {
        {"rows 0.95 apart, the top one hit", {0, -0.95f, -1.9f}, 0, 3},
        {"the middle one hit", {0, -0.95f, -1.9f}, 1, 2},
        {"the bottom one hit", {0, -0.95f, -1.9f}, 2, 1},
        {"1.4 apart still reach", {0, -1.4f}, 0, 2},
        {"1.6 apart are out of reach", {0, -1.6f, -2.55f}, 0, 1},
    };
    for (const Case& c : cases) {
        BubbleField field(c.rows);
        // One kind everywhere, so a difference between the cases can come from the row distances
        // alone.
        field.setKinds(std::vector<std::vector<int>>(c.rows.size(), std::vector<int>(7, kPlain)));
        field.countPops(true, false);
        field.throwAt(c.hitRow, 3);
        field.h.step(3);
        int fallingInColumn = 0;
        for (size_t r = 0; r < c.rows.size(); ++r)
            fallingInColumn += BubbleField::falling(field.bubble(int(r), 3));
        EXPECT_EQ(fallingInColumn, c.wantFalling) << c.what;
        // The count over the whole field equals the count in column 3, which shows that the other
        // six columns still hang.
        EXPECT_EQ(field.fallingCount(), c.wantFalling) << c.what << ": only that column";
        EXPECT_EQ(field.liveVoices(), c.wantFalling) << c.what << ": one pop each";
        for (size_t r = int(c.hitRow); r < c.rows.size(); ++r) {
            const toy::SceneObject& b = field.bubble(int(r), 3);
            // Rows out of reach still hang, and the collider check is meant for falling bubbles.
            if (!BubbleField::falling(b)) continue;
            EXPECT_FALSE(b.getComponent<toy::CircleCollider2D>()->enabled())
                << c.what << ": falls untouchable";
        }
    }
}

TEST(BubblePopping, OneBallTakesOneBubbleEvenWhenItTouchesTwoAtOnce) {
    BubbleField field({0});
    field.setKinds({std::vector<int>(7, kPlain)});
    field.recordReports();
    // Column 3 is at x = 0 and column 4 at x = 1, so a ball of radius 0.3 at 0.5 overlaps both in
    // the same step. Which one falls is left open; the test wants exactly one.
    toy::SceneObject& ball = field.throwAt({0.5f, 0}, 0.3f);  // between columns 3 and 4
    field.h.step(3);
    EXPECT_EQ(field.fallingCount(), 1);
    EXPECT_EQ(field.reports, std::vector<int>{2});
    EXPECT_FALSE(ball.getComponent<toy::CircleCollider2D>()->enabled()) << "the bubble switched the ball off";
}

TEST(BubblePopping, EachHitReportsItsKindOnceWiredAndFallsEitherWay) {
    struct Case {
        int kind;
        bool wired;
        std::vector<int> wantReports;
    };
    // The reports are 2 for an ordinary bubble, 0 for a bomb and 1 for a rainbow. Unwired bubbles
    // report nothing but must still fall.
    const Case cases[] = {{kPlain, true, {2}},   {6, true, {2}},      {kBomb, true, {0}},
                          {kRainbow, true, {1}}, {kPlain, false, {}}, {kBomb, false, {}}};
    for (const Case& c : cases) {
        BubbleField field({0});
        field.setKinds({std::vector<int>(7, 1)});
        // Overrides the one bubble that will be hit; its neighbours stay kind 1.
        field.kind(0, 3).NumeroSprite = c.kind;
        if (c.wired) field.recordReports();
        field.throwAt(0, 3);
        field.h.step(3);
        EXPECT_EQ(field.reports, c.wantReports) << "kind " << c.kind << (c.wired ? "" : " before wiring");
        EXPECT_TRUE(BubbleField::falling(field.bubble(0, 3))) << "kind " << c.kind;
    }
}

TEST(BubblePopping, ABombBlastDropsItsNeighboursAndSetsOffBombsInReachOnce) {
    BubbleField field({0, -0.95f});
    // Bombs in columns 3 and 4: the first reaches columns 2 to 4, the second 3 to 5.
    field.setKinds({{1, 2, 1, kBomb, kBomb, 2, 1}, {2, 1, 2, 1, 2, 1, 2}});
    field.recordReports();
    // Pops are left out of the count, so the many falling bubbles cannot hide a second explosion.
    // The counted clips last 10 s and are still alive after the half second below.
    field.countPops(false, true);
    field.throwAt(0, 3);
    field.h.stepFor(0.5f);
    // Two blasts together cover columns 2 to 5 in both rows, so 8 of the 14 bubbles fall and
    // columns 0, 1 and 6 stay.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(BubbleField::falling(field.bubble(row, column)), column >= 2 && column <= 5)
                << "row " << row << " column " << column;
    EXPECT_EQ(field.reports, std::vector<int>{0}) << "only the bomb the ball hit makes the princess react";
    EXPECT_EQ(field.liveVoices(), 1) << "and only it sounds";
    // Both bombs went off, the hit one and its neighbour. The blast object stays active
    // afterwards, so it is the collider that tells whether it can still hit.
    for (int column : {3, 4}) {
        toy::SceneObject& blast = *field.kind(0, column).Bomba;
        EXPECT_TRUE(blast.activeSelf());
        EXPECT_FALSE(blast.getComponent<toy::CircleCollider2D>()->enabled())
            << "the blast is over after 0.1 s";
    }
}

TEST(BubblePopping, ARainbowDropsTheWholeFieldWithoutSettingOffBombsAndEmptiedRowsGo) {
    // The row at 3 is far outside the reach between neighbours, so its fall shows that the rainbow
    // acts on the field as a whole. A second rainbow and several bombs are mixed in to show that
    // they fall without effects of their own.
    BubbleField field({0, -0.95f, 3});
    field.setKinds(
        {{kRainbow, kBomb, 1, kBomb, 2, kRainbow, 4}, {kBomb, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, kBomb}});
    field.recordReports();
    field.countPops(true, true);
    field.throwAt(0, 0);
    field.h.step(3);
    // Taken after the hit has been handled, so the first pop of the series is already counted and
    // four more are expected within the next 0.3 s.
    const int voicesAtHit = field.liveVoices();
    field.h.stepFor(0.3f);
    EXPECT_EQ(field.liveVoices() - voicesAtHit, 4) << "a series of five pops on the row, 0.05 s apart";
    // Three rows of seven bubbles.
    EXPECT_EQ(field.fallingCount(), 21);
    for (auto* b : field.world().findAll<ElementoAleatorioSprite>()) {
        EXPECT_FALSE(b->getComponent<toy::CircleCollider2D>()->enabled()) << b->name();
        EXPECT_FALSE(b->Bomba->activeSelf()) << b->name() << ": no bomb goes off";
    }
    EXPECT_EQ(field.reports, std::vector<int>{1});

    field.h.stepFor(2.5f);
    for (const auto& row : field.rows)
        EXPECT_FALSE(row.valid()) << "rows whose bubbles all fell remove themselves";
    EXPECT_TRUE(field.world().findAll<FallBubble>().empty()) << "below y -15 the bubbles are destroyed";
}

TEST(BubblePopping, FallenBubblesGoUnderBasuraBelowFive) {
    // Starts 0.4 above the height where the parent changes, so the fall is short.
    BubbleField field({-4.6f});
    field.setKinds({std::vector<int>(7, kPlain)});
    field.throwAt(0, 3);
    toy::SceneObject& bubble = field.bubble(0, 3);
    // A Ref can be asked whether the bubble still exists, so the loop ends instead of reading a
    // destroyed object.
    toy::Ref<toy::SceneObject> fallen = &bubble;
    while (fallen && fallen->transform().position().y >= -5) field.h.step();
    // One more step, so that an update sees the bubble below -5 and moves it.
    field.h.step();
    ASSERT_TRUE(fallen.valid());
    EXPECT_EQ(fallen->transform().parent(), &field.basura->transform());
    EXPECT_EQ(field.rows[0]->transform().childCount(), 6) << "the row lost it";
}

TEST(BubblePopping, TheKindIsDrawnWithACoinSoRainbowsAreRareAndAreShown) {
    struct Case {
        int sprites;
        float wantRainbowShare;  // 1 / (2 n)
    };
    // With one sprite, index 0 is the sole possible draw, so the share is 1 and the halving does
    // not show.
    for (const Case c : {Case{8, 1.0f / 16}, Case{2, 1.0f / 4}, Case{1, 1}}) {
        BubbleField field({0});
        ElementoAleatorioSprite& bubble = field.kind(0, 0);
        bubble.Elementos.resize(size_t(c.sprites));
        const int draws = 4000;
        int rainbows = 0;
        for (int i = 0; i < draws; ++i) {
            bubble.NewGame();
            ASSERT_GE(bubble.NumeroSprite, 0);
            ASSERT_LT(bubble.NumeroSprite, c.sprites);
            rainbows += bubble.NumeroSprite == kRainbow;
            ASSERT_EQ(bubble.getComponent<toy::SpriteRenderer>()->sprite(),
                      bubble.Elementos[size_t(bubble.NumeroSprite)]);
        }
        // With 4000 draws at a share of 1/4 the standard deviation is about 0.007, so 0.02 leaves
        // nearly three of them as room for chance.
        EXPECT_NEAR(float(rainbows) / draws, c.wantRainbowShare, 0.02f) << c.sprites << " sprites";
    }
}

TEST(BubblePopping, BubbleNamesCountUpOverTheRun) {
    BubbleField field({0, 1});
    // Other tests may have made bubbles earlier in the same process, so b1 here means the count
    // starts anew with each field.
    EXPECT_EQ(field.bubble(0, 0).name(), "b1");
    // Row 0 takes b1 to b7 and row 1 takes b8 to b14.
    EXPECT_EQ(field.bubble(1, 6).name(), "b14");
}

}  // namespace
}  // namespace bubbles_test

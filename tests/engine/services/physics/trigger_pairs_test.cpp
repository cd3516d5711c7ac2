// The enter / stay / leave rules of trigger overlaps, step by step.
#include "engine/physics/trigger_pairs.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::physics {
namespace {

ColliderId id(std::uint32_t index) {
    return {index, 1};
}

// Events as text, "E1:2 S1:2 L3:2" (phase, volume, visitor), to compare whole steps at once.
std::string text(const std::vector<TriggerEvent>& events) {
    std::string s;
    for (const TriggerEvent& e : events) {
        const char* phase = e.phase == TriggerPhase::Enter ? "E" : e.phase == TriggerPhase::Stay ? "S" : "L";
        s += (s.empty() ? "" : " ") + std::string(phase) + std::to_string(e.trigger.index) + ":" +
             std::to_string(e.other.index);
    }
    return s;
}

TEST(TriggerPairs, StepsGiveEnterStayAndLeaveInAFixedOrder) {
    struct Step {
        std::vector<std::pair<int, int>> found;
        const char* events;
    };
    // One visitor (2) walks from volume 1 into volume 3 while another (4) waits in volume 3.
    const Step steps[] = {
        {{}, ""},
        {{{1, 2}}, "E1:2 S1:2"},
        {{{1, 2}, {1, 2}}, "S1:2"},  // found twice in a step: still one stay
        {{{3, 4}, {1, 2}}, "S1:2 E3:4 S3:4"},
        {{{3, 2}, {3, 4}}, "L1:2 E3:2 S3:2 S3:4"},  // out of one and into the next: the leave first
        {{}, "L3:2 L3:4"},
        {{}, ""},
    };
    TriggerPairs pairs;
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        std::vector<TriggerPairs::Pair> found;
        for (auto [t, o] : steps[k].found) found.push_back({id(t), id(o)});
        std::vector<TriggerEvent> events;
        pairs.update(found, events);
        EXPECT_EQ(text(events), steps[k].events) << "step " << k;
    }
}

TEST(TriggerPairs, RemovingAColliderLeavesOnceAndForAll) {
    TriggerPairs pairs;
    std::vector<TriggerEvent> events;
    pairs.update({{id(1), id(2)}, {id(1), id(5)}, {id(3), id(2)}}, events);

    std::vector<TriggerEvent> leaves;
    pairs.remove(id(1), leaves);  // the volume goes, with two visitors inside
    EXPECT_EQ(text(leaves), "L1:2 L1:5");
    leaves.clear();
    pairs.remove(id(2), leaves);  // a visitor goes
    EXPECT_EQ(text(leaves), "L3:2");
    leaves.clear();
    pairs.remove(id(1), leaves);
    EXPECT_TRUE(leaves.empty()) << "a second removal reports nothing";

    // The next step, with nothing found, reports no second leave for what was removed.
    events.clear();
    pairs.update({}, events);
    EXPECT_TRUE(events.empty()) << text(events);
    EXPECT_EQ(pairs.size(), 0u);
}

TEST(TriggerPairs, AReusedSlotIsANewCollider) {
    TriggerPairs pairs;
    std::vector<TriggerEvent> events;
    pairs.update({{id(1), id(2)}}, events);
    events.clear();
    // Same slot, next generation: the old visitor left, a new one entered.
    pairs.update({{id(1), ColliderId{2, 2}}}, events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Leave);
    EXPECT_EQ(events[0].other.generation, 1u);
    EXPECT_EQ(events[1].phase, TriggerPhase::Enter);
    EXPECT_EQ(events[1].other.generation, 2u);
}

}  // namespace
}  // namespace qv::physics

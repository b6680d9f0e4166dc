#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace {
std::vector<std::string> gCalls;

struct Listener {
    std::string name;
    void OnScore(int score) { gCalls.push_back(name + ":" + std::to_string(score)); }
    void OnOther(int score) { gCalls.push_back(name + " other:" + std::to_string(score)); }
    void OnConst(int score) const { gCalls.push_back(name + " const:" + std::to_string(score)); }
};

void FreeHandler(int score) {
    gCalls.push_back("free:" + std::to_string(score));
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    std::vector<std::string> Raise(eng::Event<int>& e, int value) {
        gCalls.clear();
        e.Raise(value);
        return gCalls;
    }
    Listener a{"a"};
    Listener b{"b"};
    eng::Event<int> event;
};

using Calls = std::vector<std::string>;

TEST_F(EventTest, RaiseWithoutListenersDoesNothing) {
    EXPECT_EQ(event.Count(), 0);
    EXPECT_TRUE(Raise(event, 1).empty());
    event.Add(&a, &Listener::OnScore);
    event.Remove(&a, &Listener::OnScore);
    EXPECT_EQ(event.Count(), 0);
    EXPECT_TRUE(Raise(event, 2).empty());
}

TEST_F(EventTest, CallsInSubscriptionOrderAndTwiceWhenAddedTwice) {
    event.Add(&a, &Listener::OnScore);
    event.Add(&FreeHandler);
    event.Add(&b, &Listener::OnScore);
    event.Add(&a, &Listener::OnScore);
    event.Add(&a, &Listener::OnConst);
    event.Add(&b, [](int s) { gCalls.push_back("keyed:" + std::to_string(s)); });
    EXPECT_EQ(event.Count(), 6);
    EXPECT_EQ(Raise(event, 7), (Calls{"a:7", "free:7", "b:7", "a:7", "a const:7", "keyed:7"}));
}

TEST_F(EventTest, RemoveDropsTheLastOccurrenceOfThatExactHandler) {
    event.Add(&a, &Listener::OnScore);
    event.Add(&b, &Listener::OnScore);
    event.Add(&a, &Listener::OnOther);
    event.Add(&a, &Listener::OnScore);
    event.Add(&FreeHandler);
    event.Add(&FreeHandler);

    event.Remove(&a, &Listener::OnScore);  // the fourth, not the first
    event.Remove(&FreeHandler);
    EXPECT_EQ(Raise(event, 1), (Calls{"a:1", "b:1", "a other:1", "free:1"}));

    // Absent handlers: another object's, another method, a const method never added.
    Listener c{"c"};
    event.Remove(&c, &Listener::OnScore);
    event.Remove(&b, &Listener::OnOther);
    event.Remove(&a, &Listener::OnConst);
    event.Remove(&a);  // no keyed handler under this key
    EXPECT_EQ(event.Count(), 4);
}

TEST_F(EventTest, KeyedHandlersAndRemoveAll) {
    event.Add(&a, [](int) { gCalls.push_back("a first"); });
    event.Add(&b, &Listener::OnScore);
    event.Add(&a, [](int) { gCalls.push_back("a second"); });
    event.Add(&a, &Listener::OnScore);
    event.Add(&FreeHandler);

    event.Remove(&a);  // the last keyed handler of a only
    EXPECT_EQ(Raise(event, 3), (Calls{"a first", "b:3", "a:3", "free:3"}));

    event.RemoveAll(&a);  // member and keyed handlers of a; b and the free function stay
    EXPECT_EQ(Raise(event, 4), (Calls{"b:4", "free:4"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    // The first handler removes a later one and adds a new one; the raise in
    // progress still calls the removed one and not the new one.
    event.Add(&a, [this](int s) {
        gCalls.push_back("first:" + std::to_string(s));
        event.Remove(&b, &Listener::OnScore);
        event.Add(&FreeHandler);
        event.Remove(&a);  // itself
    });
    event.Add(&b, &Listener::OnScore);
    EXPECT_EQ(Raise(event, 1), (Calls{"first:1", "b:1"}));
    EXPECT_EQ(Raise(event, 2), (Calls{"free:2"}));
}

TEST_F(EventTest, NestedRaiseSeesTheListAsItStoodThen) {
    bool nested = false;
    event.Add(&a, [&](int s) {
        gCalls.push_back("outer:" + std::to_string(s));
        if (!nested) {
            nested = true;
            event.Add(&b, &Listener::OnScore);
            event.Raise(s + 10);  // already includes b
        }
    });
    EXPECT_EQ(Raise(event, 1), (Calls{"outer:1", "outer:11", "b:11"}));
}

TEST_F(EventTest, RaisingAllocatesNothing) {
    struct Counter {
        int total = 0;
        void Add(int s) { total += s; }
    } counter;
    eng::Event<int> empty;
    eng::Event<int> busy;
    busy.Add(&counter, &Counter::Add);
    busy.Add(&counter, [&counter](int s) { counter.total += 2 * s; });
    long allocations = 0;
    {
        test::AllocationCounter allocationCounter;
        empty.Raise(1);
        busy.Raise(5);
        allocations = allocationCounter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(counter.total, 15);
}

}  // namespace

// A static event enrols for as long as it lives; clearing them all leaves other events listening, and
// a raise already running finishes on its own list.
TEST_F(EventTest, ClearingTheStaticEventsDropsTheirListenersOnly) {
    const int before = eng::static_events::Count();
    {
        eng::StaticEvent<int> classLevel;
        EXPECT_EQ(eng::static_events::Count(), before + 1);
        classLevel.Add(&a, &Listener::OnScore);
        classLevel.Add(&FreeHandler);
        event.Add(&b, &Listener::OnScore);
        eng::static_events::ClearAll();
        EXPECT_EQ(classLevel.Count(), 0);
        EXPECT_TRUE(Raise(classLevel, 1).empty());
        EXPECT_EQ(Raise(event, 2), (Calls{"b:2"}));

        classLevel.Add(&a, [&](int s) {
            gCalls.push_back("clears:" + std::to_string(s));
            eng::static_events::ClearAll();
        });
        classLevel.Add(&b, &Listener::OnScore);
        EXPECT_EQ(Raise(classLevel, 3), (Calls{"clears:3", "b:3"}));
        EXPECT_TRUE(Raise(classLevel, 4).empty());
    }
    EXPECT_EQ(eng::static_events::Count(), before);
}

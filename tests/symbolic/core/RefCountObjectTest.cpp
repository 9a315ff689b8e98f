/*
 * Checks that reference-counting handles keep exact counts and delete an object on its last
 * release, and that a cancellation hook held by such a handle throws only where it reports
 * cancellation. The handle tests read the count for sharing and a counter of live instances for
 * lifetime. The cancellation tests share one current hook, visible from all threads, and a stop
 * flag that each thread has for itself, so they put both back before they end.
 */
#include "symbolic/core/RefCountObject.h"

#include "symbolic/core/AlgebraCancel.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

namespace {

// Counts its live instances so that tests see exactly when one is deleted.
class Tracked : public RefCountObject {
public:
    explicit Tracked(int& live) : live_(live) { ++live_; }
    ~Tracked() override { --live_; }

private:
    // Refers to the test's own counter, which must be declared before the handles so that it is
    // still there when they release their objects.
    int& live_;
};

class Derived : public Tracked {
public:
    using Tracked::Tracked;
};

} // namespace

TEST(RefHandleTest, LastReleaseDeletesTheObject) {
    int live = 0;
    {
        RefHandle<Tracked> a(new Tracked(live));
        EXPECT_EQ(a->GetRefCount(), 1);
        {
            RefHandle<Tracked> b(a);
            EXPECT_EQ(a->GetRefCount(), 2);
        }
        EXPECT_EQ(a->GetRefCount(), 1);
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST(RefHandleTest, AssignmentKeepsCountsRight) {
    int live = 0;
    RefHandle<Tracked> a(new Tracked(live));
    RefHandle<Tracked> same(a);
    // Both handles already share the object, so neither assignment may change the count of 2.
    a = same;  // same object: unchanged
    a = a;
    EXPECT_EQ(a->GetRefCount(), 2);

    RefHandle<Tracked> empty;
    RefHandle<Tracked> alsoEmpty;
    // Assigning null to null must work without touching any object.
    empty = alsoEmpty;
    EXPECT_TRUE(empty.IsNull());

    same = empty;  // releases one reference
    EXPECT_EQ(a->GetRefCount(), 1);
    a = empty;  // releases the last
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(a.IsNull());
}

TEST(RefHandleTest, AssigningFromAHandleOwnedByTheOldObjectIsSafe) {
    int live = 0;
    struct Holder : Tracked {
        using Tracked::Tracked;
        RefHandle<Tracked> inner;
    };
    auto* holder = new Holder(live);
    holder->inner = RefHandle<Tracked>(new Tracked(live));
    RefHandle<Tracked> h(holder);
    // The source handle is a member of the object being released. The assignment must take its
    // reference to the inner object before it drops the holder, or both would be deleted.
    // Afterwards the holder's own reference is gone, so the count is 1.
    h = holder->inner;  // the holder dies during the assignment
    EXPECT_EQ(live, 1);
    EXPECT_EQ(h->GetRefCount(), 1);
}

TEST(RefHandleTest, DerivedHandleConvertsToBaseHandle) {
    int live = 0;
    RefHandle<Derived> d(new Derived(live));
    RefHandle<Tracked> t = d;
    // Handles of three types share one count. The last release goes through the base type and
    // still has to run the derived destructor.
    RefHandle<> untyped = t;
    EXPECT_EQ(d->GetRefCount(), 3);
    d.Reset();
    t.Reset();
    EXPECT_EQ(live, 1);
    untyped.Reset();
    EXPECT_EQ(live, 0);
}

TEST(RefHandleTest, CountDoesNotWrapBeyond16Bits) {
    int live = 0;
    RefHandle<Tracked> first(new Tracked(live));
    // 40000 copies and the first handle make 40001, beyond the signed 16-bit maximum of 32767.
    std::vector<RefHandle<Tracked>> many(40000, first);
    EXPECT_EQ(first->GetRefCount(), 40001);
    many.clear();
    EXPECT_EQ(live, 1);
    EXPECT_EQ(first->GetRefCount(), 1);
}

namespace {

// Cancels only on threads that raised their own flag, like a worker's stop flag.
class ThreadFlagCancel : public AlgebraCancel {
public:
    // Separate for each thread, so a flag raised by the worker stays unseen by the test thread.
    static thread_local bool stop;
    static int live;
    ThreadFlagCancel() { ++live; }
    ~ThreadFlagCancel() override { --live; }
    bool IsCancelled() override { return stop; }
};
int ThreadFlagCancel::live = 0;
thread_local bool ThreadFlagCancel::stop = false;

// Turns the exception into a result, as one that escaped from the worker's function would end the
// program.
bool Throws() {
    try {
        AlgebraCancel::ThrowIfCancelled();
    } catch (const AlgebraCancel::Exception&) {
        return true;
    }
    return false;
}

} // namespace

TEST(AlgebraCancelTest, EmptySlotNeverThrows) {
    AlgebraCancel::ClearCurrent();
    // With the flag raised, only the empty slot can explain that nothing is thrown. It is lowered
    // again because it would last into later tests on this thread.
    ThreadFlagCancel::stop = true;
    EXPECT_FALSE(Throws());
    ThreadFlagCancel::stop = false;
}

TEST(AlgebraCancelTest, InstalledHookThrowsOnlyWhereItReportsCancellation) {
    {
        RefHandle<AlgebraCancel> hook(new ThreadFlagCancel);
        AlgebraCancel::SetCurrent(hook);
    }
    EXPECT_EQ(ThreadFlagCancel::live, 1);  // the slot owns the hook

    bool workerThrew = false;
    std::thread worker([&workerThrew] {
        ThreadFlagCancel::stop = true;
        workerThrew = Throws();
    });
    // Joining first makes the worker's write to workerThrew visible here.
    worker.join();
    EXPECT_TRUE(workerThrew);
    EXPECT_FALSE(Throws());  // this thread never raised its flag

    // Drops the last reference, which deletes the hook and leaves the slot empty.
    AlgebraCancel::ClearCurrent();
    EXPECT_EQ(ThreadFlagCancel::live, 0);
    EXPECT_FALSE(Throws());
}

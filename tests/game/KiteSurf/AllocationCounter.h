#pragma once
// Counts heap allocations made while a counter is alive. This test program replaces the global
// operator new once, here; every riding test that checks a per-step path uses this counter rather
// than a replacement of its own.
namespace kitesurftest {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Count() const;

private:
    long mStart;
};

}  // namespace kitesurftest

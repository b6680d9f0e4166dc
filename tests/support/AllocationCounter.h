#pragma once
// Counts heap allocations made while a counter is alive. The test programs that include this
// header replace the global operator new and delete (every form, so nothing allocated by the
// standard library or a driver is freed by another allocator); the others keep the default pair.
namespace test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made (by any thread, under any live counter).
    long Count() const;
    // The most heap bytes held at once since this counter was made, beyond those held when it was
    // made (the high-water mark starts again with every new counter).
    long long PeakBytes() const;

private:
    long mStart;
    long long mLiveAtStart;
};

}  // namespace test

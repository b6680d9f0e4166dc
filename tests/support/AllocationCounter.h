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

private:
    long mStart;
};

}  // namespace test

// The main of every test program. A run in which some test skipped and none failed exits 77 and
// says so, so ctest shows it as skipped, not passed; under CI (CI=true) a skip fails the run
// instead, so a missing display, GPU, audio device or peer can never turn CI green.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    if (result != 0 || skipped == 0) return result;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0) {
        std::printf("[test] a skipped test fails under CI=true\n");
        return 1;
    }
    std::printf("[test] skipped, not passed\n");
    return 77;
}

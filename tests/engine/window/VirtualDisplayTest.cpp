// Which X display a windowed run takes: the one DISPLAY names when a server answers there, else the
// process's own virtual display; and how a display name is read to find the server's socket.
#include "engine/window/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using eng::VirtualDisplay;

namespace {

class VirtualDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        own = VirtualDisplay::Ensure();
        if (!own) GTEST_SKIP() << "no Xvfb could be started";
        if (const char* d = std::getenv("DISPLAY")) saved = d;
    }
    void TearDown() override {
        if (own) setenv("DISPLAY", saved.c_str(), 1);
    }
    // The own display's number, as text.
    std::string Number() const { return own->Name().substr(1); }

    const VirtualDisplay* own = nullptr;
    std::string saved;
};

TEST_F(VirtualDisplayTest, ANameAnswersOnlyWhereAServerListens) {
    struct Case {
        std::string display;
        bool answers;
    };
    const Case cases[] = {
        {":" + Number(), true},
        {":" + Number() + ".0", true},  // a screen suffix names the same server
        {"unix:" + Number(), true},
        {":4999", false},                  // no server has that number here
        {"127.0.0.1:" + Number(), false},  // the own server takes no TCP connections
        {"", false},
        {"localhost", false},
        {":", false},
        {":x", false},
        {":1x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualDisplay::Answers(c.display), c.answers) << "'" << c.display << "'";
}

TEST_F(VirtualDisplayTest, AGivenDisplayIsKeptAndADeadOneGivesWayToTheOwn) {
    // A server that answers stays in DISPLAY (here the own one under its other spelling).
    setenv("DISPLAY", ("unix:" + Number()).c_str(), 1);
    ASSERT_TRUE(VirtualDisplay::GivenOrEnsure());
    EXPECT_EQ(std::string(std::getenv("DISPLAY")), "unix:" + Number());
    // None at the given name, or none given: the own display, and DISPLAY names it.
    for (const char* given : {":4999", static_cast<const char*>(nullptr)}) {
        if (given) {
            setenv("DISPLAY", given, 1);
        } else {
            unsetenv("DISPLAY");
        }
        ASSERT_TRUE(VirtualDisplay::GivenOrEnsure());
        EXPECT_EQ(std::string(std::getenv("DISPLAY")), own->Name()) << (given ? given : "unset");
    }
}

}  // namespace

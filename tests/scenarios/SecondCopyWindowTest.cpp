// A second copy of the game started in a window on a folder another copy holds: a player who
// double-clicked sees no terminal, so the refusal is a box on the desktop, and the copy exits once
// the box is closed, the folder untouched. The box is found and closed through the X server itself,
// as a window manager's close button does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/io/DataFolderLock.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureIO.h"
#include "engine/window/VirtualDisplay.h"
#include "support/FolderPicture.h"
#include "support/GameProcess.h"
#include "support/TempTree.h"

#if KS_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

#if KS_HAVE_X11

constexpr int cExitFolderInUse = 3;   // the game's status for a second copy
constexpr double cRunSeconds = 60.0;  // s the game may take to show its box on a busy machine
const std::string cBoxTitle = "Kitesurf is already running";

// A desktop's X server has fonts for the box's text; the bare virtual one has only its built-in
// fixed cell font, which the box does not take. A folder of the font the game draws with is added to
// the server's font path while `display` stays connected (the server forgets it when its last
// client goes). False when the server still offers no font the box can use.
bool LetTheServerDrawText(Display* display, const test::TempTree& fonts) {
    const std::string ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    std::filesystem::create_symlink(ttf, fonts.Path() + "/DejaVuSans.ttf", ec);
    fonts.Write("fonts.dir",
                "2\n"
                "DejaVuSans.ttf -misc-DejaVu Sans-medium-r-normal--0-0-0-0-p-0-iso10646-1\n"
                "DejaVuSans.ttf -misc-DejaVu Sans-medium-r-normal--0-0-0-0-p-0-iso8859-1\n");
    int count = 0;
    char** path = XGetFontPath(display, &count);
    std::vector<char*> wider(path, path + count);
    std::string added = fonts.Path();
    wider.push_back(added.data());
    XSetFontPath(display, wider.data(), static_cast<int>(wider.size()));
    XFreeFontPath(path);
    XSync(display, False);
    char** found = XListFonts(display, "-*-*-medium-r-normal--*-120-*-*-*-*-iso10646-1", 1, &count);
    if (found) XFreeFontNames(found);
    return count > 0;
}

// The top-level window named `title`, once shown and drawn; None when the game ends or time runs out.
Window WaitForBox(Display* display, test::GameProcess& game, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (game.Running() && std::chrono::steady_clock::now() < until) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = None;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && found == None; ++i) {
                // The name is stored as UTF-8, which XFetchName does not hand out; the title is ASCII.
                XTextProperty name{};
                XWindowAttributes attributes{};
                if (XGetWMName(display, children[i], &name) && name.value &&
                    std::string(reinterpret_cast<const char*>(name.value), name.nitems) == cBoxTitle &&
                    XGetWindowAttributes(display, children[i], &attributes) &&
                    attributes.map_state == IsViewable)
                    found = children[i];
                if (name.value) XFree(name.value);
            }
            if (children) XFree(children);
        }
        if (found != None) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return None;
}

// The box's pixels, bottom row first as the engine's textures hold them.
std::shared_ptr<eng::Texture> PixelsOf(Display* display, Window box) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, box, &attributes);
    auto shot = std::make_shared<eng::Texture>(attributes.width, attributes.height);
    XImage* image = XGetImage(display, box, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return shot;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot->SetPixel(
                x, attributes.height - 1 - y,
                {static_cast<float>((p >> 16) & 0xff) / 255.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f,
                 static_cast<float>(p & 0xff) / 255.0f, 1.0f});
        }
    XDestroyImage(image);
    return shot;
}

// How many colours a picture holds.
std::size_t Colours(const eng::Texture& picture) {
    std::set<std::uint32_t> colours;
    const std::vector<std::uint8_t>& p = picture.Pixels();
    for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        colours.insert(std::uint32_t{p[i]} << 16 | std::uint32_t{p[i + 1]} << 8 | p[i + 2]);
    return colours.size();
}

// What a window manager sends when the player clicks the box's close button.
void Close(Display* display, Window box) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = box;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, box, False, NoEventMask, &event);
    XFlush(display);
}

TEST(SecondCopyWindow, ARefusedCopyShowsWhyInABoxAndEndsOnceItIsClosed) {
    // The process's own server, never a desktop's: its font path is widened below.
    if (!eng::VirtualDisplay::Ensure())
        GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
    Display* display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "the virtual X server did not answer";
    const test::TempTree fonts;
    if (!LetTheServerDrawText(display, fonts)) {
        XCloseDisplay(display);
        GTEST_SKIP() << "the virtual X server offers no font for the box's text";
    }

    const test::TempTree data, logs;
    data.Write("prefs.sqlite", "the first copy's store");
    const eng::DataFolderLock first(data.Path());  // as the copy already running holds it
    ASSERT_EQ(first.GetState(), eng::DataFolderLock::State::Held);
    const test::FolderPicture before = test::PictureOf(data.Path());

    test::GameProcess second({"--frames", "60", "--data-dir", data.Path()}, logs.Path() + "/second.err",
                             {{"SDL_AUDIODRIVER", "dummy"}});
    const Window box = WaitForBox(display, second, cRunSeconds);
    ASSERT_NE(box, static_cast<Window>(None)) << "no box; exit " << second.Wait(0.0) << "\n"
                                              << second.Stderr();
    // Drawn: the text and the button over the box's ground.
    std::shared_ptr<eng::Texture> shot;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!shot || Colours(*shot) < 3) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = PixelsOf(display, box);
    }
    EXPECT_GE(Colours(*shot), 3u) << "the box shows no text";
    if (std::getenv("KS_KEEP_SCREENSHOTS"))
        eng::TextureIO::SavePng(*shot, std::string(KS_BINARY_DIR) + "/second_copy_box.png");
    EXPECT_TRUE(second.Running()) << "the copy waits for the player to read the box";
    EXPECT_THAT(second.Stderr(), ::testing::HasSubstr("another copy of the game is running"));

    Close(display, box);
    EXPECT_EQ(second.Wait(cRunSeconds), cExitFolderInUse) << second.Stderr();
    EXPECT_EQ(test::ChangedBetween(before, test::PictureOf(data.Path())), std::vector<std::string>{});
    XCloseDisplay(display);
}

#else

TEST(SecondCopyWindow, ARefusedCopyShowsWhyInABoxAndEndsOnceItIsClosed) {
    GTEST_SKIP() << "built without the X11 headers";
}

#endif

}  // namespace

/*
 * Checks the one-line explanation that StartFailureLine builds when the program's window cannot be
 * shown. Each row of a table holds the logged notes, a platform name and the toolkit's fatal text,
 * together with the reason expected from them. One parameterized test body feeds every row through
 * the function and checks the shape of the result, so a new situation needs only a new row.
 */
#include "StartFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the toolkit says, in its own words, on the way to giving up.
const std::string LoadFailed =
    "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
const std::string WaylandMissing = "Could not find the Qt platform plugin \"wayland\" in \"\"";
const std::string GaveUp = "This application failed to start because no Qt platform plugin could "
                           "be initialized. Reinstalling the application may fix this problem.\n"
                           "\nAvailable platform plugins are: offscreen, xcb.\n";

TStartNote Plugin(std::string Text) {
    return {"qt.qpa.plugin", std::move(Text)};
}
TStartNote X11(std::string Text) {
    return {"qt.qpa.xcb", std::move(Text)};
}

struct TCase {
    std::string Name;
    std::vector<TStartNote> Notes;
    // Empty in the rows whose reason comes from the notes or from Fatal alone; when set, it names
    // the platform that Fatal is about.
    std::string Platform;
    std::string Fatal;
    // What the line says could not be opened and why.
    std::string Reason;
};

class StartFailure : public testing::TestWithParam<TCase> {};

TEST_P(StartFailure, NamesWhatCouldNotBeOpenedAndWhyOnOneLine) {
    const TCase& Case = GetParam();
    const std::string Line = StartFailureLine(Case.Notes, Case.Platform, Case.Fatal);
    EXPECT_EQ(Line.find('\n'), std::string::npos) << Line;
    // rfind with position 0 can match only at the very start, so this is a prefix test; text after
    // the closing ")." is left free.
    EXPECT_EQ(Line.rfind("surface-plot: cannot show the window (" + Case.Reason + ").", 0), 0u)
        << Line;
    EXPECT_NE(Line.find("surface-render"), std::string::npos) << Line;
}

// Notes are in logging order, and the cause comes before the load failure that names its platform:
// ":65535" from the first note and "xcb" from the second make one reason. The strings used here
// must stay defined above, since globals in a file are initialized top to bottom.
const std::vector<TCase> Cases = {
    {"DisplayNobodyListensOn",
     {X11("could not connect to display :65535"), Plugin(LoadFailed)},
     "",
     GaveUp,
     "the platform \"xcb\" did not start: cannot connect to the X display \":65535\""},
    {"NoDisplayNamed",
     {X11("could not connect to display "), Plugin(LoadFailed)},
     "",
     GaveUp,
     "the platform \"xcb\" did not start: no X display is named (DISPLAY is unset or empty)"},
    {"EveryPlatformTriedInItsOrder",
     {Plugin(WaylandMissing), X11("could not connect to display :3"), Plugin(LoadFailed)},
     "",
     GaveUp,
     "the platform \"wayland\" is not installed; the platform \"xcb\" did not start: cannot "
     "connect to the X display \":3\""},
    {"PlatformNotInstalled",
     {Plugin("Could not find the Qt platform plugin \"bogus\" in \"\"")},
     "",
     GaveUp,
     "the platform \"bogus\" is not installed"},
    {"MessagesOutsideThePlatformLayerLeftOut",
     {{"default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"},
      X11("could not connect to display :3"),
      Plugin(LoadFailed)},
     "",
     GaveUp,
     "the platform \"xcb\" did not start: cannot connect to the X display \":3\""},
    {"UnknownMessagesQuotedAsTheyAre",
     {X11("QXcbConnection: XCB error: 2"),
      {"qt.qpa.egl", "no EGL display"},
      Plugin("Something new\nin two lines")},
     "",
     GaveUp,
     "QXcbConnection: XCB error: 2, no EGL display, Something new; in two lines"},
    {"OnlyTheToolkitsLastWord",
     {},
     "",
     "Could not find DRM device!\nmore detail",
     "Could not find DRM device!"},
    {"TheToolkitsLastWordOnThePlatformItWasStarting",
     {{"default", "linuxfb: Failed to initialize screen"}},
     "linuxfb",
     "it found no screen",
     "the platform \"linuxfb\" did not start: it found no screen"},
};

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Notes, StartFailure, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TCase>& Info) { return Info.param.Name; });

} // namespace
